#pragma once
#include "platform/KeySender.h"
#include "platform/WindowId.h"
#include "platform/sim/SimClipboard.h"

#include <QList>

namespace tc {

class SimWindowSystem;

// Types into the simulated desktop: keeps every send with the window that was in front and
// what was on the clipboard at that moment, so a test can tell what was typed, into which
// window, with what on the clipboard.
class SimKeySender final : public KeySender {
public:
    struct Send {
        KeyStrokes keys;
        bool waited = false;
        WindowId window = 0;
        SimClipboard::Content clipboard;
    };

    SimKeySender(SimWindowSystem& windows, const SimClipboard& clipboard)
        : windows_(windows)
        , clipboard_(clipboard)
    {
    }

    void send(const KeyStrokes& keys, bool wait) override;

    const QList<Send>& sends() const { return sends_; }
    void clear() { sends_.clear(); }

private:
    SimWindowSystem& windows_;
    const SimClipboard& clipboard_;
    QList<Send> sends_;
};

} // namespace tc
