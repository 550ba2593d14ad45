/*
 * Maps slot numbers to the keyboard letters shown and typed, and moves those letters to another
 * column. For example, slot 2 gives 65+2, 'C', and slot 26 gives 23+26=49, '1'.
 */
#include "mainwindow/Letters.h"

#include "startup/App.h"

namespace tc {

QChar slotLetter(int slot)
{
    return QChar(slot <= 25 ? 65 + slot : 23 + slot);
}

void moveLetters(App& app, ColumnKind column)
{
    app.edit.letterColumn = column;
    // Observers of the edit state are notified, so the main window redraws the letters.
    app.edit.notify();
}

} // namespace tc
