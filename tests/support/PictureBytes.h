#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace tc::test {

// A plain picture of one colour as the bytes of an image file of `format` ("JPEG", "PNG",
// "BMP"), as a capture or a picture clip's companion file holds them.
inline QByteArray pictureBytes(int width, int height, const QColor& colour, const char* format, int quality = -1)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, quality);
    return bytes;
}

} // namespace tc::test
