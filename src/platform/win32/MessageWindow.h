#pragma once
#include <windows.h>

#include <functional>
#include <optional>

namespace tc {

// A message-only window on the thread that makes it, handing its messages to a function: the
// clipboard, hot keys and the listener's wake-ups arrive as window messages.
class MessageWindow {
public:
    // Answers a message, or nothing to leave it to the default handling.
    using Procedure = std::function<std::optional<LRESULT>(UINT message, WPARAM wParam, LPARAM lParam)>;

    explicit MessageWindow(Procedure procedure);
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    // Null when the window could not be made.
    HWND handle() const { return window_; }

private:
    static LRESULT CALLBACK dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Procedure procedure_;
    HWND window_ = nullptr;
};

} // namespace tc
