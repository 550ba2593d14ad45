#pragma once

class QKeyEvent;

namespace tc {

// The Windows virtual-key code of a key event, for the keys the main window acts on (letters,
// digits of the main keyboard and of the keypad, F1..F12, Enter, Space, Esc, the arrows and
// the modifier keys themselves); 0 for any other key.
int virtualKeyOf(const QKeyEvent& event);

} // namespace tc
