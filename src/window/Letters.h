#pragma once
#include "core/ColumnKind.h"

#include <QChar>

namespace tc {

class EditState;

// The letter typed to paste slot `slot`: A..Z for slots 0..25, 1..4 for slots 26..29.
QChar slotLetter(int slot);
// The slot a key pastes (Windows virtual-key code): A..Z slots 0..25, 1..4 of the main
// keyboard or of the keypad slots 26..29; -1 for any other key.
int slotOfKey(int keyCode);
// Takes the keyboard letters off their column and puts them on `column` (None removes them).
void moveLetters(EditState& edit, ColumnKind column);
// The column the letters go to from `from` with the left (step -1) or right (+1) arrow: the
// neighbour in the window (clipboard or palette 4, palette, group), around at the edges.
ColumnKind letterColumnAfterArrow(ColumnKind from, int step, bool palette4Shown);

} // namespace tc
