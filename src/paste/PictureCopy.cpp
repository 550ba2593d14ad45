#include "paste/PictureCopy.h"

#include "core/App.h"
#include "core/ImageFile.h"
#include "store/SettingsRecord.h"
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

void writePictureCopy(App& app, const QImage& picture, const QString& path)
{
    deleteStoreFile(path);
    if (picture.isNull())
        return;
    // The HTML form of the paste points at this file: a target would show a broken picture.
    if (!writeImageFile(path, picture, "bmp"))
        app.warnNotWritten(path);
    else
        bmpFileToJpeg(path, path, *app.platform.notice);
}

} // namespace tc
