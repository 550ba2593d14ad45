/*
 * Sizes and renders clip thumbnails in pixels, using the twip-based box. thumbnailBoxPixels gives
 * the size to decode a picture at. makeThumbnail converts the picture's pixel size to twips, fits
 * it with fitPictureInBox, converts the result back to pixels, and draws the scaled picture on
 * white. It writes the image as a BMP, then converts that file to JPEG in place.
 */
#include "capture/Thumbnail.h"

#include <QPainter>

#include <algorithm>
#include <climits>

namespace tc {

namespace {

int pixelsFromTwips(int twips, int twipsPerPixel)
{
    // Rounds to the nearest pixel and never returns below 1, so a zero-size fit still gives a
    // drawable image. For example, 4556 twips at 15 per pixel gives 304.
    return std::max(1, qRound(double(twips) / twipsPerPixel));
}

int twipsFromPixels(int pixels, int twipsPerPixel)
{
    // The product is computed in 64 bits and clamped to INT_MAX, so huge pictures saturate instead
    // of wrapping.
    return int(std::min<qint64>(qint64(pixels) * twipsPerPixel, INT_MAX));
}

} // namespace

QSize thumbnailBoxPixels(int twipsPerPixelX)
{
    // Values below 1 become 1, keeping the division in pixelsFromTwips defined.
    const int twipsPerPixel = std::max(1, twipsPerPixelX);
    const QSize box = thumbnailBoxTwips(twipsPerPixel);
    return {pixelsFromTwips(box.width(), twipsPerPixel), pixelsFromTwips(box.height(), twipsPerPixel)};
}

bool makeThumbnail(const QImage& picture, int twipsPerPixelX, const QString& thumbPath,
                   UserNotice& notice, QImage* thumbnailOut)
{
    if (picture.isNull())
        return false;
    const int twipsPerPixel = std::max(1, twipsPerPixelX);
    const QSize pictureTwips(twipsFromPixels(picture.width(), twipsPerPixel),
                             twipsFromPixels(picture.height(), twipsPerPixel));
    const PictureBox fitted = fitPictureInBox(pictureTwips, thumbnailBoxTwips(twipsPerPixel));
    const QSize thumbSize(pixelsFromTwips(fitted.width, twipsPerPixel),
                          pixelsFromTwips(fitted.height, twipsPerPixel));

    // Drawn on white, so that transparent parts of the picture do not turn black.
    QImage thumbnail(thumbSize, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    {
        QPainter painter(&thumbnail);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), thumbSize), picture);
    }
    // When the BMP cannot be written, thumbnailOut is left untouched.
    if (!writeImageFile(thumbPath, thumbnail, "bmp"))
        return false;
    if (thumbnailOut)
        *thumbnailOut = thumbnail;
    // The conversion's outcome is not checked. The function returns true once the bitmap exists.
    bmpFileToJpeg(thumbPath, thumbPath, notice);
    return true;
}

} // namespace tc
