#pragma once
#include "platform/x11/ClipboardSnapshot.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <thread>

namespace tc {

// Reads each new content of the CLIPBOARD selection whole, as soon as its owner takes the
// selection, on a thread and an Xlib connection of its own, so that a slow or silent owner
// never holds up the program's window. Formats follow chooseTargets().
//
// A content is read within kContentTimeoutMs, extended while a format sent in pieces keeps
// coming (each piece gives it that long again). One that takes longer, or whose owner goes
// away meanwhile, or whose bytes could not be kept (the scratch folder could not be written),
// comes as a failed snapshot; one replaced while being read is dropped (the later
// requests would reach the new owner). A content larger than kMaxContentBytes is read up to
// the format that breaks the limit, which comes without data. Content whose owner window
// belongs to `ownIds` (this program's own connection) is not read.
class SelectionReader {
public:
    static constexpr int kContentTimeoutMs = 5000;

    struct Setup {
        // The resource-id base and mask of this program's own X connection.
        quint32 ownIdBase = 0;
        quint32 ownIdMask = 0;
        QList<QByteArray> readableImages;
        int timeoutMs = kContentTimeoutMs;
    };
    // Called on the reader's thread with each content read, in the order of the copies.
    using Delivery = std::function<void(std::shared_ptr<ClipboardSnapshot>)>;

    // Nothing without a display, without XFixes or when the thread cannot start.
    [[nodiscard]] static std::unique_ptr<SelectionReader> start(const Setup& setup, Delivery deliver);
    // Stops the thread at once, even in the middle of a read.
    ~SelectionReader();
    // Reads the latest owner's content once more, after the read under way if any (nothing
    // when that owner is gone or is this program), and delivers it marked `again`. False when
    // the thread could not be told.
    bool readAgain();
    SelectionReader(const SelectionReader&) = delete;
    SelectionReader& operator=(const SelectionReader&) = delete;

private:
    class Session;
    SelectionReader(std::unique_ptr<Session> session, int stopFd, int againFd);

    std::unique_ptr<Session> session_;
    int stopFd_;
    int againFd_;
    std::thread thread_;
};

} // namespace tc
