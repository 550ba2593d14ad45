#include "platform/win32/CopyKeys.h"

namespace tc {

namespace {

constexpr int kVirtualKeyC = 67;
constexpr int kVirtualKeyInsert = 45;

} // namespace

std::optional<HookEvent> CopyKeys::event(int virtualKey, bool down, bool controlHeld)
{
    if (virtualKey != kVirtualKeyC && virtualKey != kVirtualKeyInsert)
        return std::nullopt;
    if (down && controlHeld) {
        pressed_ = virtualKey;
        return HookEvent{HookSource::CopyKeys, true, virtualKey};
    }
    if (!down && virtualKey == pressed_) {
        pressed_ = 0;
        return HookEvent{HookSource::CopyKeys, false, virtualKey};
    }
    return std::nullopt;
}

} // namespace tc
