#pragma once
#include "mainwindow/ColumnKind.h"

#include <optional>

namespace tc {

struct App;
class WindowControl;

// Windows virtual-key codes of the keys the main window acts on.
namespace vk {
constexpr int kEnter = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kF1 = 112;
} // namespace vk

// The modifier keys held, summed.
enum KeyModifier { ShiftHeld = 1, CtrlHeld = 2, AltHeld = 4 };

// A slot of the letter column that a key pastes.
struct LetterPaste {
    ColumnKind column = ColumnKind::None;
    int slot = 0;
};

// A key released in the main window, with the modifiers held. Esc peels off one state at a
// time (two-groups mode, then the window itself), Shift switches the palette, the left and
// right arrows move the letters, and a letter or digit pastes the slot beside it: that paste
// is returned, for the window to do exactly as a left click on the slot with the same
// modifiers. Nothing happens while the window is minimized, nor to the key release right
// after a dialog closed with Esc, nor while a column floats on top.
std::optional<LetterPaste> keyReleased(App& app, WindowControl& window, int keyCode, int modifiers);

} // namespace tc
