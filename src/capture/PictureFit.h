#pragma once
#include <QSize>

namespace tc {

// Where a picture control sits inside its container, in twips.
struct PictureBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureBox&) const = default;
};

// The box a thumbnail is fitted into: about 304 x 309 pixels at either screen setting.
QSize thumbnailBoxTwips(int twipsPerPixelX);

// The picture scaled down to fit the container (never enlarged, aspect kept: first limited
// by width, then by height) and centred in it. Thumbnails are fitted into their box the
// same way.
PictureBox fitPictureInBox(QSize pictureTwips, QSize container);

} // namespace tc
