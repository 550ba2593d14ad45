/*
 * Gives the thumbnail box in twips and fits a picture into a container by scaling it down, keeping
 * its aspect, and centring it.
 */
#include "capture/PictureFit.h"

#include <algorithm>

namespace tc {

namespace {

constexpr int kStandardTwipsPerPixel = 15;
constexpr QSize kStandardThumbnailBox(4556, 4631);
constexpr QSize kLargeFontThumbnailBox(3645, 3705);

} // namespace

QSize thumbnailBoxTwips(int twipsPerPixelX)
{
    // Any setting other than exactly 15 twips per pixel gets the smaller box.
    return twipsPerPixelX == kStandardTwipsPerPixel ? kStandardThumbnailBox
                                                    : kLargeFontThumbnailBox;
}

PictureBox fitPictureInBox(QSize pictureTwips, QSize container)
{
    // 64 bits: a side times the other box side overflows an int for pictures of a few
    // thousand pixels.
    const qint64 boxWidth = std::max(container.width(), 0);
    // Negative sizes are clamped to zero. The divisions below only run when the divisor exceeds a
    // non-negative box side, so it is never zero.
    const qint64 boxHeight = std::max(container.height(), 0);
    qint64 width = std::max(pictureTwips.width(), 0);
    qint64 height = std::max(pictureTwips.height(), 0);
    // For example, 9000×3000 into 4556×4631: the height becomes 3000*4556/9000 = 1518 and the
    // width 4556. The height then fits, and top = (4631−1518)/2 = 1556.
    if (width > boxWidth) {
        height = height * boxWidth / width;
        width = boxWidth;
    }
    if (height > boxHeight) {
        width = width * boxHeight / height;
        height = boxHeight;
    }
    PictureBox box;
    box.width = int(width);
    box.height = int(height);
    if (width < boxWidth)
        box.left = int((boxWidth - width) / 2);
    if (height < boxHeight)
        box.top = int((boxHeight - height) / 2);
    return box;
}

} // namespace tc
