#pragma once
#include "platform/KeyboardHook.h"

#include <optional>

namespace tc {

// Tells the copy keys (Ctrl+C, Ctrl+Insert) from the other keys a keyboard hook sees.
class CopyKeys {
public:
    // The event to report for a key going down or up, or nothing: a press of C or Insert with
    // Ctrl held, and the release of the key whose press was reported (Ctrl may be let go first).
    std::optional<HookEvent> event(int virtualKey, bool down, bool controlHeld);

private:
    int pressed_ = 0;
};

} // namespace tc
