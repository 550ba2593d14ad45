#pragma once
#include <functional>

namespace tc {

// Which watch reported a key: the activation function key or the copy keys (Ctrl+C and
// Ctrl+Insert).
enum class HookSource { Activation, CopyKeys };

struct HookEvent {
    HookSource source = HookSource::Activation;
    bool down = true; // key-down (also auto-repeated ones); false for key-up
    int keyCode = 0;  // Windows virtual-key code: 113..123 F2..F12, 67 C, 45 Insert
};

// Watches a few keys system-wide, in every program, and reports their key-downs and key-ups
// on the program's own thread.
class KeyboardHook {
public:
    // Returns true to keep the key event from the program that has the focus.
    using Handler = std::function<bool(const HookEvent&)>;

    virtual ~KeyboardHook() = default;
    virtual void setHandler(Handler handler) = 0;
    // Watches exactly the key with virtual-key code `keyCode` (113 F2 .. 123 F12) as the
    // activation key, or none with 0. False when the key cannot be watched because another
    // program holds it; nothing is watched then.
    virtual bool watchActivationKey(int keyCode) = 0;
    // Starts reporting Ctrl+C and Ctrl+Insert; they stay watched for the whole run.
    virtual void watchCopyKeys() = 0;
};

} // namespace tc
