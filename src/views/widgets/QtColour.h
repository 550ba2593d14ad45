#pragma once
#include "store/Colour.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace tc {

inline QColor toQColor(Colour c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Fills a widget (a label, a frame or a button) with one of the program's colours.
inline void paintBackground(QWidget* widget, Colour c)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, toQColor(c));
    p.setColor(QPalette::Button, toQColor(c));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace tc
