#pragma once
#include <QImage>
#include <QString>

namespace tc {

class UserNotice;

// Writes `image` in the file format `format` (e.g. "bmp"), whole or not at all; `quality`
// -1 leaves the format's default. False when the image could not be encoded or written.
bool writeImageFile(const QString& path, const QImage& image, const char* format,
                    int quality = -1);

// Reads a Windows bitmap file and writes it as a JPEG (quality 40); `source` and `target` may
// be the same file. Problems the user should know of go to `notice`; on failure the source
// stays as it was. True when the JPEG was written.
bool bmpFileToJpeg(const QString& source, const QString& target, UserNotice& notice);

} // namespace tc
