#pragma once
#include "platform/Clipboard.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace tc {

class UserNotice;
struct StoreFolders;

// A clip read from the clipboard into the capture's scratch files in the ClipboardFolder,
// not yet in a slot.
struct CapturedClip {
    QByteArray name; // the slot caption, 50 bytes as stored in the trailer
    QImage picture;  // the thumbnail of a picture without text
};

// The scratch files a capture writes before the clip takes its slot.
QString captureScratchClipFile(const StoreFolders& folders);
QString captureScratchThumbFile(const StoreFolders& folders);

// What a capture came to: the clip, or why there is none.
struct CaptureResult {
    std::optional<CapturedClip> clip;
    // The content could not be written (a full disk): unlike content whose owner did not
    // answer, it is worth taking again once there is room.
    bool writeFailed = false;
};

// One format of a content as the capture takes it from the open clipboard: its name and size,
// and its bytes as a shared block, read only once the clipboard is closed.
struct ContentFormat {
    FormatId id = 0;
    QByteArray name;
    std::optional<qint64> size; // as the clipboard told it
    std::shared_ptr<const FormatBlock> block; // null when the clipboard gave no bytes
};

// Takes the formats of the open clipboard's content without reading their bytes. Nothing when
// the owner did not answer or went away.
[[nodiscard]] std::optional<QList<ContentFormat>> takeContentFormats(Clipboard& clipboard);

// Where a capture writes its clip, and what it needs to know of the desktop.
struct CaptureTarget {
    QString clipFile;
    QString thumbFile;
    QString osCode;
    int twipsPerPixelX = 15;
};
CaptureTarget captureTarget(const StoreFolders& folders, int twipsPerPixelX);

// Writes the content into the scratch files of `target`, on any thread. No clip when a
// format's bytes could not be had, or any of the files could not be written: the scratch files
// are then gone and no slot has changed.
[[nodiscard]] CaptureResult writeCapturedContent(const QList<ContentFormat>& formats, const CaptureTarget& target,
                                                 UserNotice& notice);

} // namespace tc
