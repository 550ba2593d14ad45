#pragma once

namespace tc {

class Clipboard;
class Clock;
class FolderProbe;
class KeySender;
class KeyboardHook;
class Shell;
class UserNotice;
class WindowSystem;

// The desktop services one App uses. The owner of the App (main or a test) owns the
// backends and keeps them alive as long as the App.
struct Platform {
    WindowSystem* windows = nullptr;
    Clock* clock = nullptr;
    Clipboard* clipboard = nullptr;
    Shell* shell = nullptr;
    UserNotice* notice = nullptr;
    KeySender* keys = nullptr;
    KeyboardHook* hook = nullptr;
    FolderProbe* disks = nullptr;
};

} // namespace tc
