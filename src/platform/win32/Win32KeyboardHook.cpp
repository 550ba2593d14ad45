/*
 * Watches two kinds of keys and hands each as a HookEvent to a single handler. The activation key
 * is a system hot key delivered to a message window, and its release is found by polling the key's
 * state on a timer. The copy keys come through a low-level hook whose plain callback reaches this
 * object through one shared route. When the handler answers true for a copy key, that key is kept
 * from the focused program. watchActivationKey may be called again to move or drop the hot key,
 * while watchCopyKeys installs its hook once.
 */
#include "platform/win32/Win32KeyboardHook.h"

#include "platform/win32/MessageWindow.h"

#include <QtGlobal>

namespace tc {

namespace {

constexpr int kHotKeyId = 1;
// Virtual key codes of F2 and F12: only keys in this range are taken as activation keys.
constexpr int kVirtualKeyF2 = 113;
constexpr int kVirtualKeyF12 = 123;
// How often the activation key's state is looked at while it is held.
constexpr int kReleasePollMs = 15;

// The hook of this process that the low-level keyboard hook reports to; one at a time, as
// the system calls a plain function.
std::function<bool(int, bool)> lowLevelRoute;

LRESULT CALLBACK lowLevelKey(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && lowLevelRoute) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        // Plain and system (Alt held) key-down messages are presses; every other message counts as
        // a release.
        const bool down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
        // Keys we typed ourselves are no copy keys of the user's.
        if (!(key->flags & LLKHF_INJECTED) && lowLevelRoute(int(key->vkCode), down))
            return 1;
    }
    // Keys that are not kept go on to the next hook, so the focused program still gets them.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool held(int virtualKey)
{
    return GetAsyncKeyState(virtualKey) & 0x8000;
}

} // namespace

Win32KeyboardHook::Win32KeyboardHook()
{
    window_ = std::make_unique<MessageWindow>([this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // Only this hot key's message is answered; every other message gets nullopt back.
        if (message != WM_HOTKEY || wParam != kHotKeyId)
            return std::nullopt;
        report({HookSource::Activation, true, activationKey_});
        // Each press reports a press, but starts the release poll only when it is not already
        // running.
        if (!activationRelease_.isActive())
            activationRelease_.start();
        return 0;
    });
    activationRelease_.setInterval(kReleasePollMs);
    QObject::connect(&activationRelease_, &QTimer::timeout, [this] { checkActivationReleased(); });
}

Win32KeyboardHook::~Win32KeyboardHook()
{
    if (copyHook_) {
        UnhookWindowsHookEx(static_cast<HHOOK>(copyHook_));
        // The route is cleared only when this object installed the hook, and watchCopyKeys gives
        // the route only to the object whose hook went in.
        lowLevelRoute = nullptr;
    }
    if (activationKey_ != 0 && window_->handle())
        UnregisterHotKey(window_->handle(), kHotKeyId);
}

bool Win32KeyboardHook::report(const HookEvent& event)
{
    return handler_ && handler_(event);
}

void Win32KeyboardHook::checkActivationReleased()
{
    // While the key is still down the poll goes on; once it is up, or the key was dropped
    // meanwhile (0), the timer stops and one release is reported.
    if (activationKey_ != 0 && held(activationKey_))
        return;
    activationRelease_.stop();
    report({HookSource::Activation, false, activationKey_});
}

bool Win32KeyboardHook::watchActivationKey(int keyCode)
{
    // The earlier hot key is given up first, so a refused registration below leaves no activation
    // key, and 0 just drops it.
    if (activationKey_ != 0) {
        UnregisterHotKey(window_->handle(), kHotKeyId);
        activationKey_ = 0;
    }
    if (keyCode == 0)
        return true;
    if (keyCode < kVirtualKeyF2 || keyCode > kVirtualKeyF12 || !window_->handle())
        return false;
    // MOD_NOREPEAT: a key held down is one press.
    if (!RegisterHotKey(window_->handle(), kHotKeyId, MOD_NOREPEAT, UINT(keyCode)))
        return false;
    activationKey_ = keyCode;
    return true;
}

bool Win32KeyboardHook::copyKey(int virtualKey, bool down)
{
    // CopyKeys decides from the key, its direction and whether Control is down whether there is an
    // event; with none the key passes on.
    const std::optional<HookEvent> event = copyKeys_.event(virtualKey, down, held(VK_CONTROL));
    return event && report(*event);
}

void Win32KeyboardHook::watchCopyKeys()
{
    if (copyHook_)
        return;
    // A second object's hook would take the route from the first, so it is refused.
    if (lowLevelRoute) {
        qWarning("The copy keys are watched by another keyboard hook of this program already");
        return;
    }
    copyHook_ = SetWindowsHookExW(WH_KEYBOARD_LL, lowLevelKey, GetModuleHandleW(nullptr), 0);
    if (!copyHook_) {
        qWarning("The copy keys cannot be watched: the keyboard hook was refused (error %lu)", GetLastError());
        return;
    }
    // Set only after the hook is in place, so a refused hook leaves the route empty for a later
    // attempt.
    lowLevelRoute = [this](int virtualKey, bool down) { return copyKey(virtualKey, down); };
}

} // namespace tc
