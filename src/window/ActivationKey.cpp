/*
 * Turns the function-key setting into a virtual-key code and asks the keyboard hook to watch it,
 * telling the user once per key code when the hook refuses it.
 */
#include "window/ActivationKey.h"

#include "core/ApplicationTitle.h"
#include "core/KeyState.h"
#include "platform/KeyboardHook.h"
#include "platform/UserNotice.h"
#include "store/SettingsRecord.h"

namespace tc {

constexpr int kFunctionKeyNone = 1;
constexpr int kLastFunctionKey = 12;
constexpr int kF1Code = 112;

int activationKeyCode(int functionKey)
{
    // Setting 1 and anything outside 2..12 mean no key; setting 5 gives 112 - 1 + 5 = 116.
    if (functionKey <= kFunctionKeyNone || functionKey > kLastFunctionKey)
        return 0;
    return kF1Code - 1 + functionKey;
}

void setActivationKey(KeyState& keys, KeyboardHook& hook, UserNotice& notice, const SettingsRecord& settings)
{
    const int functionKey = settings.functionKey;
    const int keyCode = activationKeyCode(functionKey);
    if (hook.watchActivationKey(keyCode) || keys.refusedActivationKeysTold.contains(keyCode))
        return;
    keys.refusedActivationKeysTold.insert(keyCode);
    notice.message(applicationTitle(),
                                 QStringLiteral("The activation key F%1 is used by another program.").arg(functionKey));
}

} // namespace tc
