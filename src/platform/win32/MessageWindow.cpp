#include "platform/win32/MessageWindow.h"

namespace tc {

namespace {

constexpr wchar_t kClassName[] = L"TamberClipsMessageWindow";

ATOM registerClass(WNDPROC procedure)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass);
}

} // namespace

MessageWindow::MessageWindow(Procedure procedure) : procedure_(std::move(procedure))
{
    // Registered once for the process, from whichever thread comes first.
    static const ATOM registered = registerClass(&MessageWindow::dispatch);
    if (registered == 0)
        return;
    window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                              this);
}

MessageWindow::~MessageWindow()
{
    // The procedure still answers what destroying the window sends (the clipboard's last
    // requests among them).
    if (window_)
        DestroyWindow(window_);
}

LRESULT CALLBACK MessageWindow::dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->procedure_) {
        if (const std::optional<LRESULT> answer = self->procedure_(message, wParam, lParam))
            return *answer;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace tc
