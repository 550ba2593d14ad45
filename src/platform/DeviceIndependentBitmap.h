#pragma once
#include <QByteArray>
#include <QImage>

namespace tc {

// A picture as a CF_DIB block: a bitmap info header, the colour table and the pixels, without
// the 14-byte file header of a bitmap file. Empty when the picture cannot be encoded.
QByteArray dibFromImage(const QImage& image);

// The picture of a CF_DIB block; a null image when the block is not a readable bitmap.
QImage imageFromDib(const QByteArray& dib);

} // namespace tc
