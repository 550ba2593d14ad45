#pragma once
#include <QColor>
#include <QPixmap>

namespace tc {

// A small frowning face: blue for the indirect-paste indicator, red while capture is off.
QPixmap frowningFace(const QColor& colour, int size);

} // namespace tc
