#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

namespace tc {

struct App;

// The path of the next picture copy OL<n>.jpg in the DataFolder: the counter goes 1..100 and
// round again (saved when it wraps), so the oldest copy is the one replaced.
QString nextPictureCopyPath(App& app);
// Writes a restored picture's JPEG copy, which an HTML paste points at; a null picture (one
// that could not be read) only removes the copy that was there.
void writePictureCopy(App& app, const QImage& picture, const QString& path);

} // namespace tc
