#pragma once

namespace tc {

class EditState;
struct SettingsRecord;

// The main window's start state from the settings: quick help, favourite program captions,
// bold slots, colours.
void prepareEditState(EditState& edit, const SettingsRecord& settings);
// The captions of the favourite-program buttons and of the "Edit in" targets, from the settings.
void labelFavouritePrograms(EditState& edit, const SettingsRecord& settings);

} // namespace tc
