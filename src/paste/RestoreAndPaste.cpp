#include "paste/RestoreAndPaste.h"

#include "core/App.h"
#include "core/ClipFormats.h"
#include "core/ClipPicture.h"
#include "core/ClipboardAccess.h"
#include "core/PasteState.h"
#include "core/ScopedFlag.h"
#include "core/TargetWindows.h"
#include "paste/FileListForms.h"
#include "paste/HtmlFragment.h"
#include "paste/KeyNotation.h"
#include "paste/PictureCopy.h"
#include "platform/Clipboard.h"
#include "platform/DeviceIndependentBitmap.h"
#include "platform/KeySender.h"
#include "platform/WindowSystem.h"
#include "store/ClipFile.h"
#include "store/SettingsRecord.h"
#include "store/StoreFile.h"

#include <QCoreApplication>
#include <QUrl>

namespace tc {
namespace {

constexpr int kTextWriteTries = 3;
// How long a paste waits for the target to fetch the content before anything may replace it
// (the next clip of a bulk paste): the target asks for the data only after the keys arrived.
constexpr int kPasteReadTimeoutMs = 500;

void restoreText(Clipboard& clipboard, const QByteArray& text)
{
    for (int attempt = 0; attempt < kTextWriteTries && !clipboard.setText(text); ++attempt)
        QCoreApplication::processEvents();
}

void addHtmlFragment(App& app, Clipboard& clipboard, const QString& picturePath, QSize pictureSize)
{
    const QByteArray source = QUrl::fromLocalFile(picturePath).toEncoded();
    const HtmlFragment html = buildHtmlFragment(app.folders.data.toUtf8(), source, pictureSize);
    const QString page = app.folders.data + "Temp.htm";
    // The paste goes on without the page: the clipboard's HTML does not depend on it.
    if (!writeWholeFile(page, html.file))
        app.warnNotWritten(page);
    clipboard.setData(app.formats.htmlFormat, html.clipboardText);
}

// Puts every record that this paste restores on the (open, emptied) clipboard.
void restoreRecords(App& app, Clipboard& clipboard, const QList<FormatRecord>& records)
{
    bool afterShellList = false;
    bool htmlRestored = false;
    QString picturePath;
    QSize pictureSize;
    // A picture kept only in its encoded form gets its bitmap form now, from that record.
    const FormatRecord* pictureRecord = clipPictureRecord(records);
    const FormatRecord* makeDibFrom = pictureRecord && !pictureRecord->name.isEmpty() ? pictureRecord : nullptr;
    for (const FormatRecord& record : records) {
        if (app.paste.flags.plainTextPaste && record.id != kFormatText && record.id != kFormatOemText)
            continue;
        if (app.settings.fileClips == 0) {
            // A file clip then pastes as the text of its paths, which follows the shell list.
            if (record.name.toUpper() == "SHELL IDLIST ARRAY")
                afterShellList = true;
            if ((afterShellList && record.id != kFormatText) || isFileListForm(record))
                continue;
        }
        const FormatId id = record.name.isEmpty() ? record.id : clipboard.registerFormat(record.name);
        if (id == 0)
            continue;
        clipboard.setData(id, record.data);
        if (record.name == "HTML Format")
            htmlRestored = true;
        if (id != kFormatDib && &record != makeDibFrom)
            continue;
        const QImage picture = decodePictureRecord(record);
        if (&record == makeDibFrom) {
            if (picture.isNull())
                continue;
            // After the encoded record: the target that both serve keeps the owner's bytes.
            clipboard.setData(kFormatDib, dibFromImage(picture));
        }
        picturePath = nextPictureCopyPath(app);
        writePictureCopy(app, picture, picturePath);
        pictureSize = picture.size();
    }
    if (!picturePath.isEmpty() && !htmlRestored)
        addHtmlFragment(app, clipboard, picturePath, pictureSize);
}

bool putClipOnClipboard(App& app, const QString& clipFile)
{
    QFile touch; // a missing file is created empty, as every store file is
    openStoreFile(touch, clipFile);
    touch.close();
    const std::optional<ClipContent> clip = readClipFile(clipFile);
    if (!clip)
        return false;
    Clipboard& clipboard = *app.platform.clipboard;
    if (clip->layout == ClipLayout::TextOnly) {
        restoreText(clipboard, clip->text);
    } else {
        if (!openClipboardRetry(clipboard))
            return false;
        clipboard.empty();
        restoreRecords(app, clipboard, clip->formats);
        // The content we serve says itself that it is not new.
        clipboard.setData(app.formats.privateFormat, kMarkerData);
        clipboard.close();
    }
    markClipboard(*app.platform.clipboard, app.formats);
    return true;
}

void send(App& app, const char* notation, bool wait)
{
    app.platform.keys->send(parseKeyNotation(QString::fromLatin1(notation)), wait);
}

} // namespace

void restoreAndPaste(App& app, const QString& clipFile)
{
    if (app.paste.flags.busy)
        return;
    const ScopedFlag busy(app.paste.flags.busy);
    if (!putClipOnClipboard(app, clipFile))
        return;
    if (!app.platform.windows->restoreAndActivate(app.targets.pasteTarget))
        return;
    QCoreApplication::processEvents();
    const bool formFill = app.paste.formFillMode == 1;
    if (formFill) {
        send(app, "{HOME}", true);
        send(app, "+{END}", true);
        send(app, "{BACKSPACE}", true);
    }
    if (app.paste.flags.pasteNow || app.paste.flags.forcePasteKeys || formFill) {
        app.paste.flags.forcePasteKeys = false;
        send(app, app.settings.pasteMethod == 1 ? "+{INSERT}" : "^v", true);
        app.platform.clipboard->waitUntilRead(kPasteReadTimeoutMs);
    }
    QCoreApplication::processEvents();
    if (formFill) {
        send(app, "{TAB}", false);
        QCoreApplication::processEvents();
    }
}

} // namespace tc
