#pragma once

namespace tc {

class KeyboardHook;
class UserNotice;
struct KeyState;
struct SettingsRecord;

// The virtual-key code of the activation key for the `FunctionKey` setting (2..12: F2..F12),
// 0 for none.
int activationKeyCode(int functionKey);

// Watches the activation key of the settings system-wide, or none. A key that another
// program holds cannot be watched; the user is told so, once for each key.
void setActivationKey(KeyState& keys, KeyboardHook& hook, UserNotice& notice, const SettingsRecord& settings);

} // namespace tc
