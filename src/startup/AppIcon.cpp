/*
 * Draws the program's icon in code on a grid 16 units wide, scaled to each pixel size, and gathers
 * the 16, 20, 32 and 48 pixel drawings in one QIcon, so the desktop can pick the nearest size.
 */
#include "startup/AppIcon.h"

#include <QPainter>
#include <QPixmap>

namespace tc {
namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // One grid unit in pixels: at size 32, s is 2, so the board runs from 4 to 28 across.
    const qreal s = size / 16.0;
    p.setPen(QPen(QColor(90, 60, 20), s));
    p.setBrush(QColor(196, 140, 70));
    p.drawRoundedRect(QRectF(2 * s, 2 * s, 12 * s, 13 * s), s, s);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(4 * s, 4.5 * s, 8 * s, 9 * s));
    p.setBrush(QColor(120, 120, 130));
    p.drawRoundedRect(QRectF(5 * s, 1 * s, 6 * s, 3 * s), s, s);
    p.setPen(QPen(QColor(60, 90, 160), s * 0.8));
    for (int line = 0; line < 3; ++line)
        p.drawLine(QPointF(5 * s, (7 + 2 * line) * s), QPointF(11 * s, (7 + 2 * line) * s));
    return pixmap;
}

} // namespace

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 20, 32, 48})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace tc
