#include "paste/PictureCopy.h"

#include "core/App.h"
#include "core/ImageFile.h"
#include "platform/DeviceIndependentBitmap.h"
#include "store/StoreFile.h"

namespace tc {

constexpr int kPictureCopies = 100;

QString nextPictureCopyPath(App& app)
{
    qint16& counter = app.settings.pictureCounter;
    if (++counter > kPictureCopies) {
        counter = 1;
        app.saveSettings();
    }
    return app.folders.data + QStringLiteral("OL%1.jpg").arg(counter);
}

QImage writePictureCopy(App& app, const QByteArray& dib, const QString& path)
{
    deleteStoreFile(path);
    const QImage picture = imageFromDib(dib);
    if (picture.isNull())
        return picture;
    // The HTML form of the paste points at this file: a target would show a broken picture.
    if (!writeImageFile(path, picture, "bmp"))
        app.warnNotWritten(path);
    else
        bmpFileToJpeg(path, path, *app.platform.notice);
    return picture;
}

} // namespace tc
