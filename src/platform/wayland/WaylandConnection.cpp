#include "platform/wayland/WaylandConnection.h"

#include <wayland-client.h>

namespace tc {

WaylandConnection::~WaylandConnection()
{
    if (registry)
        wl_registry_destroy(registry);
    if (display)
        wl_display_disconnect(display);
}

bool WaylandConnection::open(const wl_registry_listener& listener, void* data)
{
    display = wl_display_connect(nullptr);
    if (!display)
        return false;
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, data);
    return wl_display_roundtrip(display) >= 0;
}

} // namespace tc
