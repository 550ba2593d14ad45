/*
 * Draws a frowning face into a transparent square pixmap on a 16-unit grid scaled to `size`: a
 * filled, outlined circle, two black eyes and a mouth arc.
 */
#include "views/mainwindow/FaceIcons.h"

#include <QPainter>

namespace tc {

QPixmap frowningFace(const QColor& colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 16.0;
    p.setPen(QPen(Qt::black, s * 0.8));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1 * s, 1 * s, 14 * s, 14 * s));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(4.5 * s, 5 * s, 2 * s, 2 * s));
    p.drawEllipse(QRectF(9.5 * s, 5 * s, 2 * s, 2 * s));
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree, so the arc spans 20° to 160°, the top of its box,
    // which curves the mouth downward.
    p.drawArc(QRectF(4.5 * s, 9.5 * s, 7 * s, 5 * s), 20 * 16, 140 * 16);
    return pixmap;
}

} // namespace tc
