#pragma once

struct wl_display;
struct wl_registry;
struct wl_registry_listener;

namespace tc {

// A connection of the program's own to the compositor, with its registry. Its owner destroys
// what it bound through it first; the connection goes last.
struct WaylandConnection {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;

    WaylandConnection() = default;
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    // Connects to the compositor named by WAYLAND_DISPLAY and makes one round trip, in which
    // the registry hands its globals to `listener` with `data`. False when the compositor
    // cannot be reached.
    [[nodiscard]] bool open(const wl_registry_listener& listener, void* data);
};

} // namespace tc
