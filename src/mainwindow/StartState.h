#pragma once

namespace tc {

struct App;

// The main window's start state from the settings: quick help, favourite program captions,
// bold slots, colours.
void prepareEditState(App& app);
// The captions of the favourite-program buttons and of the "Edit in" targets, from the settings.
void labelFavouritePrograms(App& app);

} // namespace tc
