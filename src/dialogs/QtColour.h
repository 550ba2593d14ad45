/*
 * Colour keeps red in its low byte, then green, then blue.
 */
#pragma once
#include "store/Colour.h"

#include <QColor>

namespace tc {

inline QColor toQColor(Colour c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace tc
