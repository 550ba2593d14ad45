#pragma once
#include <QRect>

namespace tc {

// Where the chooser's controls stand, in twips inside the window: four columns of 25 items,
// each with its number label on its left.
constexpr int kChooserItems = 100;
constexpr int kChooserRows = 25;
constexpr QSize kChooserSize(11892, 8088);
constexpr QSize kPointerSize(384, 384);
constexpr QRect kHelpStripRect(72, 7704, 8724, 264);
constexpr QRect kCloseButtonRect(8928, 7620, 2892, 408);

constexpr QRect chooserItemRect(int k)
{
    constexpr int lefts[] = {492, 3408, 6372, 9348};
    return QRect(lefts[k / kChooserRows], 60 + 300 * (k % kChooserRows), 2448, 288);
}

constexpr QRect chooserNumberRect(int k)
{
    constexpr int lefts[] = {72, 3048, 5952, 8928};
    const int column = k / kChooserRows;
    return QRect(lefts[column], 60 + 300 * (k % kChooserRows), column == 1 ? 348 : 372, 288);
}

// The pointer marks an item at its top-right corner, a little above it.
constexpr QPoint chooserPointerPosition(int k)
{
    const QRect item = chooserItemRect(k);
    return QPoint(item.left() + item.width() - kPointerSize.width(), item.top() - 60);
}

} // namespace tc
