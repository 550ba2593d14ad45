#pragma once
#include <QString>

#include <functional>
#include <memory>

namespace tc {

class CaptureWorker;

// The capture's own state. Owned by capture/; the user's switch (`off`) is turned by the main
// window's switch and the command line, and paste and other features that must not meet a
// capture only hold a CapturePause.
struct CaptureState {
    bool off = false; // the capture switch: nothing is captured while it is on
    int pauses = 0;   // while above 0 the one-second tick does nothing
    // A capture is under way (its clip is being written on the worker), and the clipboard told
    // of new content meanwhile: the capture then goes on with that content.
    bool running = false;
    bool again = false;
    int capturesInARow = 0; // of the capture under way: each content waiting behind is one more
    std::shared_ptr<CaptureWorker> worker; // made at the first capture
    // A clip the worker wrote during a pause: it takes its slot at the first capture step after
    // the pause, so that nothing that must not meet a capture sees the column move.
    std::function<void()> storeAfterPause;
    // Why the last capture that failed was not kept, as the user was told: the same failure is
    // told once, and again only after a capture succeeded. Empty after one succeeded.
    QString failureTold;
};

// Keeps the one-second tick (and so the capture) from running while it lives: for
// operations that must not meet a capture, such as a paste.
class CapturePause {
public:
    explicit CapturePause(CaptureState& capture) : capture_(capture) { ++capture_.pauses; }
    ~CapturePause() { --capture_.pauses; }
    CapturePause(const CapturePause&) = delete;
    CapturePause& operator=(const CapturePause&) = delete;

private:
    CaptureState& capture_;
};

} // namespace tc
