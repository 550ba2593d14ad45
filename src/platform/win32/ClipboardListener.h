#pragma once
#include "platform/win32/ClipboardContent.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <thread>

namespace tc {

// Reads every new clipboard content whole as soon as its owner puts it out, on a thread of its
// own with a message-only window registered as a clipboard format listener, so that a slow
// owner never holds up the program's windows. Content of this process, and content that
// carries the marker (seen already by a copy of this program), is not read.
class ClipboardListener {
public:
    // Called on the listener's thread with each content read.
    using Deliver = std::function<void(std::shared_ptr<ClipboardContent>)>;

    // Null when the thread, its window or the listener registration could not be had.
    static std::unique_ptr<ClipboardListener> start(Deliver deliver);
    ~ClipboardListener();
    ClipboardListener(const ClipboardListener&) = delete;
    ClipboardListener& operator=(const ClipboardListener&) = delete;

    // Reads the clipboard's content once more (it comes marked `again`); false when the
    // listener cannot be asked.
    bool readAgain();

private:
    explicit ClipboardListener(Deliver deliver) : deliver_(std::move(deliver)) {}
    void run(std::function<void(HWND)> started);

    Deliver deliver_;
    HWND window_ = nullptr;
    std::thread thread_;
};

// Reads the content on the clipboard now, opened for `reader`; null for content of this
// process or content that carries the marker.
std::shared_ptr<ClipboardContent> readClipboardContent(HWND reader);

} // namespace tc
