/*
 * Maps paste slots to the keys that paste them and to the letters shown for them, and moves the
 * keyboard letters between columns. The functions are free and keep no state of their own;
 * moveLetters only records the column in EditState.
 */
#include "window/Letters.h"

#include "core/EditState.h"

#include <array>

namespace tc {

constexpr int kKeyA = 65;
constexpr int kKeyZ = 90;
constexpr int kKey1 = 49;
constexpr int kKey4 = 52;
constexpr int kKeypad1 = 97;
constexpr int kKeypad4 = 100;
constexpr int kFirstDigitSlot = 26;

QChar slotLetter(int slot)
{
    // Slots past 25 continue from the character code of the digit 1: slot 26 gives 23 + 26 = 49,
    // the digit 1, and slot 29 gives 52, the digit 4.
    return QChar(slot <= 25 ? 65 + slot : 23 + slot);
}

int slotOfKey(int keyCode)
{
    if (keyCode >= kKeyA && keyCode <= kKeyZ)
        return keyCode - kKeyA;
    if (keyCode >= kKey1 && keyCode <= kKey4)
        return kFirstDigitSlot + keyCode - kKey1;
    // The keypad digits land on the same slots as the main ones: code 98 gives 26 + 98 - 97 = 27.
    if (keyCode >= kKeypad1 && keyCode <= kKeypad4)
        return kFirstDigitSlot + keyCode - kKeypad1;
    return -1;
}

void moveLetters(EditState& edit, ColumnKind column)
{
    edit.letterColumn = column;
}

ColumnKind letterColumnAfterArrow(ColumnKind from, int step, bool palette4Shown)
{
    const std::array<ColumnKind, 3> leftToRight = {palette4Shown ? ColumnKind::Palette4 : ColumnKind::Clipboard,
                                                   ColumnKind::Palette, ColumnKind::Group};
    int position = 0;
    switch (from) {
    case ColumnKind::None:
        return ColumnKind::None;
    case ColumnKind::Clipboard:
    // Clipboard and palette 4 share position 0, so going right from either reaches the palette,
    // and going left from the palette returns to whichever one palette4Shown picks.
    case ColumnKind::Palette4:
        position = 0;
        break;
    case ColumnKind::Palette:
        position = 1;
        break;
    case ColumnKind::Group:
        position = 2;
        break;
    }
    // Adding 3 keeps the sum from going negative before the modulo: from position 0 with step -1,
    // (0 - 1 + 3) % 3 = 2, the group column.
    return leftToRight[size_t((position + step + 3) % 3)];
}

} // namespace tc
