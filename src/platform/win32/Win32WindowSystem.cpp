/*
 * Answers window questions and makes window changes through Win32, with each window id holding an
 * HWND's bits. Creation installs an out-of-context hook on foreground changes whose callback does
 * nothing. restoreAndActivate relies on it while it lets events run until its target is in front.
 * Caption search walks the top-level windows, and screen scale is given as twips per pixel from
 * the screen's DPI.
 */
#include "platform/win32/Win32WindowSystem.h"

#include "platform/EventPause.h"

#include <windows.h>

namespace tc {

namespace {

// 1440 twips make an inch; at 96 DPI a pixel is 1440 / 96 = 15 twips, the value used when no DPI
// can be read.
constexpr int kTwipsPerInch = 1440;
constexpr int kTwipsPerPixelAt96Dpi = 15;
// How long a window may take to come to the front.
constexpr int kActivationTimeoutMs = 500;

HWND handleOf(WindowId window)
{
    // Cast both ways, so id 0 and a null HWND stand for each other.
    return reinterpret_cast<HWND>(quintptr(window));
}

WindowId idOf(HWND window)
{
    return WindowId(reinterpret_cast<quintptr>(window));
}

// The event wakes the program's event loop; what came to the front is asked of the system.
void CALLBACK foregroundChanged(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {}

int screenDpi(int axis)
{
    // The whole screen's device context gives the DPI for the asked axis; 0 when it cannot be had.
    HDC screen = GetDC(nullptr);
    if (!screen)
        return 0;
    const int dpi = GetDeviceCaps(screen, axis);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Carried into and out of EnumWindows's callback through its LPARAM.
struct CaptionSearch {
    std::wstring caption;
    HWND except;
    HWND found = nullptr;
};

BOOL CALLBACK compareCaption(HWND window, LPARAM searchAddress)
{
    auto* search = reinterpret_cast<CaptionSearch*>(searchAddress);
    if (window == search->except)
        return TRUE;
    // Lengths are compared first, so only captions that could match are read.
    const int length = GetWindowTextLengthW(window);
    if (length != int(search->caption.size()))
        return TRUE;
    std::wstring caption(size_t(length) + 1, L'\0');
    // One more place for the terminator; the string is cut to what GetWindowTextW copied, which
    // may be less if the caption changed in between.
    caption.resize(size_t(GetWindowTextW(window, caption.data(), length + 1)));
    if (caption != search->caption)
        return TRUE;
    search->found = window;
    // FALSE stops the enumeration at the first match.
    return FALSE;
}

} // namespace

int twipsPerPixel(int dpi)
{
    // Integer division: 120 DPI gives 12 and 144 gives 10; a DPI of 0 or less falls back to 15.
    return dpi > 0 ? kTwipsPerInch / dpi : kTwipsPerPixelAt96Dpi;
}

Win32WindowSystem::Win32WindowSystem()
{
    // Out of context, the callback runs on this thread when it handles messages; a failed hook
    // leaves the member null and the destructor skips it.
    foregroundHook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, foregroundChanged, 0,
                                      0, WINEVENT_OUTOFCONTEXT);
}

Win32WindowSystem::~Win32WindowSystem()
{
    if (foregroundHook_)
        UnhookWinEvent(static_cast<HWINEVENTHOOK>(foregroundHook_));
}

WindowId Win32WindowSystem::findWindowByCaption(const QString& caption, WindowId except)
{
    CaptionSearch search{caption.toStdWString(), handleOf(except)};
    EnumWindows(compareCaption, reinterpret_cast<LPARAM>(&search));
    // Zero when no top-level window but `except` has exactly this caption.
    return idOf(search.found);
}

WindowId Win32WindowSystem::foregroundWindow()
{
    return idOf(GetForegroundWindow());
}

bool Win32WindowSystem::isOwnWindow(WindowId window)
{
    DWORD process = 0;
    // Zero, or a window of another process or of no process the system knows, gives false.
    return window != 0 && GetWindowThreadProcessId(handleOf(window), &process) != 0 &&
           process == GetCurrentProcessId();
}

bool Win32WindowSystem::restoreAndActivate(WindowId window)
{
    const HWND target = handleOf(window);
    if (window == 0 || !IsWindow(target))
        return false;
    // A minimized window is restored and a hidden one shown before it is brought forward.
    if (IsIconic(target))
        ShowWindow(target, SW_RESTORE);
    else if (!IsWindowVisible(target))
        ShowWindow(target, SW_SHOW);
    // The system lets only the program in front hand the front to another: joined to the input
    // of the window in front, this thread is that program for the moment.
    const DWORD ours = GetCurrentThreadId();
    const HWND front = GetForegroundWindow();
    const DWORD frontThread = front ? GetWindowThreadProcessId(front, nullptr) : 0;
    // Joined only to another thread's input; with no front window, or one of this thread, nothing
    // is joined, and a join is undone right after the switch.
    const bool joined = frontThread != 0 && frontThread != ours && AttachThreadInput(frontThread, ours, TRUE);
    BringWindowToTop(target);
    SetForegroundWindow(target);
    if (joined)
        AttachThreadInput(frontThread, ours, FALSE);
    // The answer depends on the target becoming the front window within kActivationTimeoutMs while
    // events run.
    return letEventsRun(kActivationTimeoutMs, [target] { return GetForegroundWindow() == target; });
}

void Win32WindowSystem::setSkipTaskbar(WindowId window, bool skip)
{
    const HWND handle = handleOf(window);
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_EXSTYLE);
    // A tool window has no taskbar button and an app window always has one, so setting either
    // style clears the other.
    const LONG_PTR changed = skip ? (style & ~LONG_PTR(WS_EX_APPWINDOW)) | WS_EX_TOOLWINDOW
                                  : (style & ~LONG_PTR(WS_EX_TOOLWINDOW)) | WS_EX_APPWINDOW;
    // With nothing to change, the window's frame is not redrawn.
    if (changed == style)
        return;
    SetWindowLongPtrW(handle, GWL_EXSTYLE, changed);
    // Changed extended styles take effect only through SetWindowPos with SWP_FRAMECHANGED; place,
    // size, order and focus stay.
    SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Win32WindowSystem::setTopMost(WindowId window, bool topMost)
{
    // Only the order changes: place, size and focus stay.
    SetWindowPos(handleOf(window), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

QSize Win32WindowSystem::screenSizePixels()
{
    // The primary screen's size in pixels.
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int Win32WindowSystem::twipsPerPixelX()
{
    return twipsPerPixel(screenDpi(LOGPIXELSX));
}

int Win32WindowSystem::twipsPerPixelY()
{
    return twipsPerPixel(screenDpi(LOGPIXELSY));
}

QPoint Win32WindowSystem::pointerPosition()
{
    POINT point = {};
    // A failed read gives (0, 0).
    return GetCursorPos(&point) ? QPoint(point.x, point.y) : QPoint();
}

void Win32WindowSystem::setPointerPosition(QPoint pixels)
{
    SetCursorPos(pixels.x(), pixels.y());
}

Qt::KeyboardModifiers Win32WindowSystem::keyboardModifiers()
{
    Qt::KeyboardModifiers modifiers;
    // VK_SHIFT, VK_CONTROL and VK_MENU cover both keys of their pair; the Windows keys have no
    // such shared code, so both are asked.
    const auto down = [](int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; };
    if (down(VK_SHIFT))
        modifiers |= Qt::ShiftModifier;
    if (down(VK_CONTROL))
        modifiers |= Qt::ControlModifier;
    if (down(VK_MENU))
        modifiers |= Qt::AltModifier;
    if (down(VK_LWIN) || down(VK_RWIN))
        modifiers |= Qt::MetaModifier;
    return modifiers;
}

} // namespace tc
