#pragma once
#include "startup/InstanceCommands.h"

#include <functional>

namespace tc {

struct App;
class KeyboardActivation;
class WindowControl;

// The running copy's answers to the commands, on the main window, the activation and the
// tray's "Close" (`close`).
[[nodiscard]] InstanceActs commandActs(App& app, WindowControl& window, KeyboardActivation& activation,
                                       std::function<void()> close);

// The paste of a slot of the letter column into the program in front, the main window left
// as it is.
[[nodiscard]] CommandAnswer pasteLetterSlot(App& app, int slot);

} // namespace tc
