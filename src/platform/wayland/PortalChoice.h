#pragma once
#include <optional>

namespace tc {

// How the activation key is watched: grabbed on the X server (on a Wayland desktop that is
// XWayland's, which sees only keys typed in X11 programs), or registered as a shortcut with
// the desktop's global-shortcuts portal, which sees every key.
enum class ActivationKeyWatch { X11Grab, ShortcutPortal };

// `waylandBackend`: the program runs on the Wayland backend (the compositor's clipboard);
// `portalVersion`: the version the global-shortcuts portal reports, nothing when the session
// bus has no such portal. Everywhere else the key stays grabbed on X11, which takes it without
// asking the user.
[[nodiscard]] ActivationKeyWatch chooseActivationKeyWatch(bool waylandBackend, std::optional<unsigned> portalVersion);

} // namespace tc
