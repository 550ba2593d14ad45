#pragma once
#include "core/ColumnKind.h"

#include <optional>

namespace tc {

struct App;
struct KeyState;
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

// A name label of the browsing panel that a key clicks: Ctrl+G the group's, Ctrl+L the
// library's, each opening its chooser.
enum class NameClick { None, Group, Library };

// What the window does after a key: a paste, the click on a name label, or the search for
// the text of the open search panel.
struct KeyOutcome {
    std::optional<LetterPaste> paste;
    NameClick chooser = NameClick::None;
    bool findNext = false;
};

// A key released in the main window, with the modifiers held. F1 opens the help window. Esc
// peels off one state at a time (two-groups mode, then the window itself), Shift switches the palette, the left and
// right arrows move the letters, and a letter or digit pastes the slot beside it: that paste
// is returned, for the window to do exactly as a left click on the slot with the same
// modifiers, as are Ctrl+G and Ctrl+L for the window to open the chooser. Nothing happens while the window is minimized, nor to the release of
// the key that closed a dialog (see KeyState::swallowNextKey), nor while a column floats on top. Any key stops the browsing
// panel's play; Up and Down are its ">" and "<". Space opens the search panel; while it is
// open every key is its text box's, but Esc closes it and Enter searches.
KeyOutcome keyReleased(App& app, WindowControl& window, int keyCode, int modifiers);

// A key pressed in the main window, auto-repeats aside: its release is the user's, never the
// one of a key that closed a dialog.
void keyPressed(KeyState& keys, int keyCode);

} // namespace tc
