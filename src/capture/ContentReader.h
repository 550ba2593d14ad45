#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace tc {

class Clipboard;
class UserNotice;
class WindowSystem;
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

// Reads every format of the clipboard's content into the scratch files (the clipboard is
// open; the window's events run while a large format is read). No clip when the owner did not
// answer or went away, or any of the files could not be written: the scratch files are then
// gone and no slot has changed.
[[nodiscard]] CaptureResult readClipboardContent(Clipboard& clipboard, WindowSystem& windows, UserNotice& notice,
                                                 const StoreFolders& folders);

} // namespace tc
