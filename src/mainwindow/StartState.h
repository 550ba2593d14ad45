#pragma once

namespace tc {

struct App;

// The main window's start state from the settings: quick help, favourite program captions,
// bold slots, colours.
void prepareEditState(App& app);

} // namespace tc
