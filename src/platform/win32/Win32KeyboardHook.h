#pragma once
#include "platform/KeyboardHook.h"
#include "platform/win32/CopyKeys.h"

#include <QTimer>

#include <memory>

namespace tc {

class MessageWindow;

// The keyboard hook of Windows. The activation key is a hot key (RegisterHotKey), taken from
// every program; its release is seen by watching the key's state, since a hot key reports
// only its press. The copy keys come through a low-level keyboard hook, which may keep a key
// from the focused program. Both report on the thread that made the hook, the program's own.
class Win32KeyboardHook final : public KeyboardHook {
public:
    Win32KeyboardHook();
    ~Win32KeyboardHook() override;
    Win32KeyboardHook(const Win32KeyboardHook&) = delete;
    Win32KeyboardHook& operator=(const Win32KeyboardHook&) = delete;

    void setHandler(Handler handler) override { handler_ = std::move(handler); }
    bool watchActivationKey(int keyCode) override;
    void watchCopyKeys() override;

private:
    bool report(const HookEvent& event);
    bool copyKey(int virtualKey, bool down);
    void checkActivationReleased();

    Handler handler_;
    std::unique_ptr<MessageWindow> window_;
    int activationKey_ = 0;
    QTimer activationRelease_;
    void* copyHook_ = nullptr;
    CopyKeys copyKeys_;
};

} // namespace tc
