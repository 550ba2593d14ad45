#pragma once
#include "capture/PictureFit.h"
#include "core/ImageFile.h"

#include <QImage>
#include <QString>

namespace tc {

class UserNotice;

// The thumbnail box in pixels: a picture decoded to fit it loses nothing its thumbnail shows.
QSize thumbnailBoxPixels(int twipsPerPixelX);

// Writes the thumbnail of `picture` (shrunk to the thumbnail box, on white) as the body of the
// ClipThumbFile at `thumbPath`: a JPEG, or the Windows bitmap when the conversion fails.
// `thumbnailOut` (optional) receives the thumbnail. False when no file could be written.
bool makeThumbnail(const QImage& picture, int twipsPerPixelX, const QString& thumbPath,
                   UserNotice& notice, QImage* thumbnailOut = nullptr);

} // namespace tc
