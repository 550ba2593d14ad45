#pragma once

namespace tc {

class Clock;
class WindowSystem;

// The desktop services one App uses. The owner of the App (main or a test) owns the
// backends and keeps them alive as long as the App.
struct Platform {
    WindowSystem* windows = nullptr;
    Clock* clock = nullptr;
};

} // namespace tc
