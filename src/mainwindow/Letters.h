#pragma once
#include "mainwindow/ColumnKind.h"

#include <QChar>

namespace tc {

struct App;

// The letter typed to paste slot `slot`: A..Z for slots 0..25, 1..4 for slots 26..29.
QChar slotLetter(int slot);
// Takes the keyboard letters off their column and puts them on `column` (None removes them).
void moveLetters(App& app, ColumnKind column);

} // namespace tc
