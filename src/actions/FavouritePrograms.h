#pragma once

namespace tc {

struct App;

constexpr int kFavouritePrograms = 4;

// Starts the program the desktop associates with the file type of favourite `number`
// (1..4), without arguments. False when the type is blank, has no program, or the program
// cannot be started.
bool startFavouriteProgram(App& app, int number);

// A clip dropped on the "Edit in" target of favourite `number`: starts its program, gives
// it the time to open its window, takes that window as the paste target and pastes the
// dragged clip into it with the paste keystroke, whatever the paste mode. A dragged column
// only starts the program. The drag panels go away in any case. Returns true when the main
// window should minimize now that the paste is done.
bool editInFavouriteProgram(App& app, int number);

} // namespace tc
