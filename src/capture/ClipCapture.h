#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace tc {

struct App;

// A clip read from the clipboard into the capture's scratch files in the ClipboardFolder,
// not yet in a slot.
struct CapturedClip {
    QByteArray name; // the slot caption, 50 bytes as stored in the trailer
    QImage picture;  // the thumbnail of a picture without text
};

// The scratch files a capture writes before the clip takes its slot.
QString captureScratchClipFile(const App& app);
QString captureScratchThumbFile(const App& app);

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
[[nodiscard]] CaptureResult readClipboardContent(App& app);

// Why a captured clip did not take its slot.
struct SlotFailure {
    QString file; // the file that could not be moved or removed
    // Files of the column had moved before the failure: taking the content again would move
    // them once more and push clips off the column's end.
    bool columnChanged = false;
    // The clip took its slot, but `file` (a folder) could not be synced.
    bool unsynced = false;
};

// Gives the captured clip its slot in the clipboard column: the column shifts as the clip
// order says, the full-column reminder shows when the last free slot fills. Nothing when it
// did; otherwise the scratch files are gone and the column shows the clips as they are on the
// disk.
[[nodiscard]] std::optional<SlotFailure> storeCapturedClip(App& app, const CapturedClip& clip);

} // namespace tc
