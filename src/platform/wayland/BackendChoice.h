#pragma once
#include <QString>

#include <optional>

namespace tc {

// What a Wayland compositor offers of the globals the Wayland backend can use.
struct WaylandGlobals {
    bool seat = false;
    bool dataControl = false;      // zwlr_data_control_manager_v1
    bool virtualKeyboard = false;  // zwp_virtual_keyboard_manager_v1
    bool foreignToplevel = false;  // zwlr_foreign_toplevel_manager_v1
    bool extDataControl = false;   // ext_data_control_manager_v1, the standard successor of dataControl
};

// Which clipboard backend the program uses on this desktop, and what the user is told once
// about what does not work there (empty when everything does).
struct BackendChoice {
    bool wayland = false;
    // Keys are typed through the compositor's virtual keyboard, into any program; else
    // through XWayland, into X11 programs only.
    bool waylandKeys = false;
    QString notice;
};

// `waylandDisplay`: WAYLAND_DISPLAY is set; `offered`: what the compositor offers, nothing
// when it could not be reached. Without the clipboard protocol the program stays on X11
// through XWayland, which sees only the copies made in XWayland programs.
[[nodiscard]] BackendChoice chooseBackend(bool waylandDisplay, const std::optional<WaylandGlobals>& offered);

// The choice once the compositor was asked for what was chosen of it: `keysStarted`, its
// virtual keyboard; `clipboardStarted`, its clipboard. What it refused is left to XWayland, and
// the notice says what that means.
[[nodiscard]] BackendChoice settleBackend(const BackendChoice& chosen, bool keysStarted, bool clipboardStarted);

} // namespace tc
