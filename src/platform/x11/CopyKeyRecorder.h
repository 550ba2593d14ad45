#pragma once
#include <functional>
#include <memory>

namespace tc {

// Watches Ctrl+C and Ctrl+Insert in every program through the X server's RECORD extension,
// on X connections of its own that Qt's event loop reads. RECORD only observes: the keys
// always reach the focused program as well.
class CopyKeyRecorder {
public:
    // Called for each key-down of C or Insert made while Ctrl is held (auto-repeated ones
    // too), and for the key-up of such a key, whether Ctrl is still held or not; `keyCode` is
    // the virtual-key code, 67 for C and 45 for Insert.
    using Report = std::function<void(bool down, int keyCode)>;

    // Nothing without a display or without RECORD.
    static std::unique_ptr<CopyKeyRecorder> start(Report report);
    ~CopyKeyRecorder();
    CopyKeyRecorder(const CopyKeyRecorder&) = delete;
    CopyKeyRecorder& operator=(const CopyKeyRecorder&) = delete;

private:
    class Recording;
    explicit CopyKeyRecorder(std::unique_ptr<Recording> recording);

    std::unique_ptr<Recording> recording_;
};

} // namespace tc
