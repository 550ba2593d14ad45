#pragma once
#include "platform/KeyboardHook.h"
#include "platform/x11/ActivationKeyGrab.h"

#include <memory>

namespace tc {

class CopyKeyRecorder;

// The keyboard hook of a real X11 desktop. Build it once the QGuiApplication exists: the
// activation key is grabbed on Qt's own X connection and read in Qt's event loop.
//
// The activation key is taken from every program whatever the handler answers: X11 lets a
// grabbed key through to nobody. The copy keys are only observed and always reach the
// focused program, auto-repeated ones included.
class X11KeyboardHook final : public KeyboardHook {
public:
    X11KeyboardHook();
    ~X11KeyboardHook() override;
    X11KeyboardHook(const X11KeyboardHook&) = delete;
    X11KeyboardHook& operator=(const X11KeyboardHook&) = delete;

    void setHandler(Handler handler) override { handler_ = std::move(handler); }
    bool watchActivationKey(int keyCode) override;
    void watchCopyKeys() override;

private:
    void report(const HookEvent& event);

    Handler handler_;
    int activationKey_ = 0;
    ActivationKeyGrab activation_;
    std::unique_ptr<CopyKeyRecorder> copyKeys_;
    bool copyKeysAsked_ = false;
};

} // namespace tc
