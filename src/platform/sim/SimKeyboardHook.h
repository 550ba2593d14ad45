#pragma once
#include "platform/KeyboardHook.h"

#include <QList>
#include <QSet>

namespace tc {

// A keyboard hook that tests drive: they press keys and read back what the program watches
// and which key events it kept from the focused program.
class SimKeyboardHook final : public KeyboardHook {
public:
    void setHandler(Handler handler) override { handler_ = std::move(handler); }
    bool watchActivationKey(int keyCode) override;
    void watchCopyKeys() override { copyKeysWatched_ = true; }

    // Another program holds this key: watching it fails.
    void holdByOtherProgram(int keyCode) { heldByOthers_.insert(keyCode); }
    int activationKey() const { return activationKey_; }
    bool copyKeysWatched() const { return copyKeysWatched_; }
    // Reports one event when its key is watched; returns whether the program discarded it.
    // An unwatched key reaches the focused program: false.
    bool report(const HookEvent& event);
    // A watched key pressed and released.
    void tap(int keyCode);

private:
    Handler handler_;
    QSet<int> heldByOthers_;
    int activationKey_ = 0;
    bool copyKeysWatched_ = false;
};

} // namespace tc
