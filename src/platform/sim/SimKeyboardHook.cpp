/*
 * Passes watched key events to the handler; watching a key another program holds fails and leaves
 * no activation key.
 */
#include "platform/sim/SimKeyboardHook.h"

namespace tc {

bool SimKeyboardHook::watchActivationKey(int keyCode)
{
    if (keyCode != 0 && heldByOthers_.contains(keyCode)) {
        activationKey_ = 0;
        return false;
    }
    activationKey_ = keyCode;
    return true;
}

bool SimKeyboardHook::report(const HookEvent& event)
{
    const bool watched = event.source == HookSource::Activation ? event.keyCode != 0 && event.keyCode == activationKey_
                                                                : copyKeysWatched_;
    // An unwatched event or a missing handler gives false, so the key reaches the focused program.
    return watched && handler_ && handler_(event);
}

void SimKeyboardHook::tap(int keyCode)
{
    const HookSource source = (keyCode == 67 || keyCode == 45) ? HookSource::CopyKeys : HookSource::Activation;
    report({source, true, keyCode});
    report({source, false, keyCode});
}

} // namespace tc
