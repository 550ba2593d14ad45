#pragma once
#include "platform/KeyStroke.h"

#include <QString>

namespace tc {

// Reads the keystroke notation that the paste engine and the bulk-paste spacing keys are
// written in:
// - a plain character types itself; a CR types Enter, and so does "~"; an LF is ignored
//   (an LF after a CR would otherwise type a second line break);
// - "{NAME}" types a named key (ENTER, TAB, BACKSPACE or BS or BKSP, INSERT or INS,
//   DELETE or DEL, ESC, HOME, END, PGUP, PGDN, LEFT, UP, RIGHT, DOWN, F1..F12; any case);
//   one character in braces types that character, which is how "{+}", "{{}" and "{}}"
//   type the characters that otherwise mean something;
// - "+", "^" and "%" hold Shift, Ctrl and Alt for the next key, in any combination.
// Nothing the notation holds is dropped: a brace that opens no known name (unknown or
// unterminated) types itself and reading goes on after it, and modifiers with no key
// after them type their own characters.
KeyStrokes parseKeyNotation(const QString& notation);

} // namespace tc
