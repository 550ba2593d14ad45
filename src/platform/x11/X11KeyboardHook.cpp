#include "platform/x11/X11KeyboardHook.h"

#include "platform/x11/CopyKeyRecorder.h"

#include <QtGlobal>

// Xlib last: its macros clash with Qt's headers.
#include <X11/keysym.h>

namespace tc {

namespace {

constexpr int kVirtualKeyF1 = 112;
constexpr int kVirtualKeyF2 = 113;
constexpr int kVirtualKeyF12 = 123;

} // namespace

X11KeyboardHook::X11KeyboardHook()
    : activation_([this](bool down) {
        // A handler may switch the key between a key-up and a key-down reported together.
        if (activationKey_ != 0)
            report({HookSource::Activation, down, activationKey_});
    })
{
}

X11KeyboardHook::~X11KeyboardHook() = default;

bool X11KeyboardHook::watchActivationKey(int keyCode)
{
    activation_.release();
    activationKey_ = 0;
    if (keyCode == 0)
        return true;
    if (keyCode < kVirtualKeyF2 || keyCode > kVirtualKeyF12 || !activation_.grab(XK_F1 + (keyCode - kVirtualKeyF1)))
        return false;
    activationKey_ = keyCode;
    return true;
}

void X11KeyboardHook::watchCopyKeys()
{
    if (copyKeysAsked_)
        return;
    copyKeysAsked_ = true;
    // The handler's answer cannot keep a copy key from the focused program: RECORD only
    // looks on.
    copyKeys_ = CopyKeyRecorder::start([this](bool down, int keyCode) { report({HookSource::CopyKeys, down, keyCode}); });
    if (!copyKeys_)
        qWarning("tamberclips: the X server offers no RECORD extension; Ctrl+C and Ctrl+Insert are not watched");
}

void X11KeyboardHook::report(const HookEvent& event)
{
    if (handler_)
        handler_(event);
}

} // namespace tc
