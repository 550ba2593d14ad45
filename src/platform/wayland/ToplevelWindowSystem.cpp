#include "platform/wayland/ToplevelWindowSystem.h"

#include "platform/wayland/WaylandConnection.h"

#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <QDeadlineTimer>

#include <cstring>
#include <map>
#include <poll.h>
#include <wayland-client.h>

namespace tc {

namespace {

// How long a toplevel gets to become active once asked to.
constexpr int kActivationTimeoutMs = 1000;

struct Toplevel {
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    QString title;
    bool activated = false;
    // Sent since the last done event.
    QString pendingTitle;
    bool pendingActivated = false;
};

} // namespace

struct ToplevelWindowSystem::Connection {
    WaylandConnection compositor;
    wl_seat* seat = nullptr;
    zwlr_foreign_toplevel_manager_v1* manager = nullptr;
    std::map<WindowId, Toplevel> toplevels;
    WindowId nextId = kWaylandWindowBit | 1;

    ~Connection()
    {
        for (auto& [id, toplevel] : toplevels)
            zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
        if (manager)
            zwlr_foreign_toplevel_manager_v1_destroy(manager);
        if (seat)
            wl_seat_destroy(seat);
    }

    // The active toplevel, or nothing.
    const std::pair<const WindowId, Toplevel>* active() const
    {
        for (const auto& entry : toplevels)
            if (entry.second.activated)
                return &entry;
        return nullptr;
    }
};

namespace {

using Connection = ToplevelWindowSystem::Connection;

Toplevel& toplevelOf(void* data, zwlr_foreign_toplevel_handle_v1* handle)
{
    auto* connection = static_cast<Connection*>(data);
    for (auto& [id, toplevel] : connection->toplevels)
        if (toplevel.handle == handle)
            return toplevel;
    Q_UNREACHABLE();
}

const zwlr_foreign_toplevel_handle_v1_listener kHandleListener = {
    // title
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle, const char* title) {
        toplevelOf(data, handle).pendingTitle = QString::fromUtf8(title);
    },
    // app_id, output_enter, output_leave
    [](void*, zwlr_foreign_toplevel_handle_v1*, const char*) {},
    [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
    [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},
    // state: the whole list every time
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
        bool activated = false;
        const auto* state = static_cast<const uint32_t*>(states->data);
        for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
            activated = activated || state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
        toplevelOf(data, handle).pendingActivated = activated;
    },
    // done: the pending changes hold together
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle) {
        Toplevel& toplevel = toplevelOf(data, handle);
        toplevel.title = toplevel.pendingTitle;
        toplevel.activated = toplevel.pendingActivated;
    },
    // closed
    [](void* data, zwlr_foreign_toplevel_handle_v1* handle) {
        auto* connection = static_cast<Connection*>(data);
        std::erase_if(connection->toplevels, [&](const auto& entry) { return entry.second.handle == handle; });
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
    },
    // parent
    [](void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {},
};

const zwlr_foreign_toplevel_manager_v1_listener kManagerListener = {
    // toplevel
    [](void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
        auto* connection = static_cast<Connection*>(data);
        connection->toplevels[connection->nextId++] = Toplevel{handle, {}, false, {}, false};
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandleListener, connection);
    },
    // finished
    [](void*, zwlr_foreign_toplevel_manager_v1*) {},
};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* connection = static_cast<Connection*>(data);
    if (!connection->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        connection->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (!connection->manager && std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
        connection->manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, 3u)));
        zwlr_foreign_toplevel_manager_v1_add_listener(connection->manager, &kManagerListener, connection);
    }
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

// Reads and handles what the compositor sent, waiting for it at most `waitMs` (none when a
// roundtrip has read it already: wl_display_dispatch would block the window until the next
// event). False when the connection broke.
bool readEvents(wl_display* display, int waitMs)
{
    while (wl_display_prepare_read(display) != 0)
        if (wl_display_dispatch_pending(display) < 0)
            return false;
    // Our requests go out before we sleep on the compositor's answer.
    if (waitMs > 0)
        wl_display_flush(display);
    pollfd ready{wl_display_get_fd(display), POLLIN, 0};
    if (::poll(&ready, 1, waitMs) > 0) {
        if (wl_display_read_events(display) < 0)
            return false;
    } else {
        wl_display_cancel_read(display);
    }
    return wl_display_dispatch_pending(display) >= 0;
}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

} // namespace

std::unique_ptr<ToplevelWindowSystem> ToplevelWindowSystem::start(WindowSystem& x11)
{
    auto wayland = std::make_unique<Connection>();
    // The second roundtrip brings the toplevels that are already there.
    if (!wayland->compositor.open(kRegistryListener, wayland.get()) || !wayland->seat || !wayland->manager
        || wl_display_roundtrip(wayland->compositor.display) < 0)
        return nullptr;
    return std::unique_ptr<ToplevelWindowSystem>(new ToplevelWindowSystem(x11, std::move(wayland)));
}

ToplevelWindowSystem::ToplevelWindowSystem(WindowSystem& x11, std::unique_ptr<Connection> connection)
    : x11_(x11)
    , wayland_(std::move(connection))
    , events_(wl_display_get_fd(wayland_->compositor.display), QSocketNotifier::Read)
{
    // The list changes while nobody asks: read it as it comes, or the compositor's buffer
    // for us fills up.
    QObject::connect(&events_, &QSocketNotifier::activated, [this] {
        if (!readEvents(wayland_->compositor.display, 0))
            events_.setEnabled(false);
    });
}

ToplevelWindowSystem::~ToplevelWindowSystem() = default;

WindowId ToplevelWindowSystem::foregroundWindow()
{
    if (wl_display_roundtrip(wayland_->compositor.display) < 0)
        return x11_.foregroundWindow();
    const auto* active = wayland_->active();
    if (!active)
        return x11_.foregroundWindow();
    // An XWayland window is named by its X id, which the X11 side knows how to treat.
    const WindowId x = active->second.title.isEmpty() ? 0 : x11_.findWindowByCaption(active->second.title);
    return x != 0 ? x : active->first;
}

bool ToplevelWindowSystem::isOwnWindow(WindowId window)
{
    return (window & kWaylandWindowBit) == 0 && x11_.isOwnWindow(window);
}

WindowId ToplevelWindowSystem::toplevelShowing(WindowId x)
{
    if (wl_display_roundtrip(wayland_->compositor.display) < 0)
        return 0;
    for (const auto& [id, toplevel] : wayland_->toplevels)
        if (!toplevel.title.isEmpty() && x11_.findWindowByCaption(toplevel.title) == x)
            return id;
    return 0;
}

bool ToplevelWindowSystem::restoreAndActivate(WindowId window)
{
    if ((window & kWaylandWindowBit) == 0) {
        // The compositor may take an X window's own request to come up as a mere hint (sway
        // marks it urgent): where it lists the window, it is asked directly. A window hidden
        // to the tray is not listed until X11 has shown it.
        if (const WindowId toplevel = toplevelShowing(window))
            return activateToplevel(toplevel);
        return x11_.restoreAndActivate(window) || activateToplevel(toplevelShowing(window));
    }
    return activateToplevel(window);
}

bool ToplevelWindowSystem::activateToplevel(WindowId window)
{
    const auto found = wayland_->toplevels.find(window);
    if (found == wayland_->toplevels.end())
        return false;
    zwlr_foreign_toplevel_handle_v1_unset_minimized(found->second.handle);
    zwlr_foreign_toplevel_handle_v1_activate(found->second.handle, wayland_->seat);
    const QDeadlineTimer deadline(kActivationTimeoutMs);
    // The roundtrip brings what the compositor said before it saw the request; after it, the
    // wait sleeps until the compositor tells of a change.
    if (wl_display_roundtrip(wayland_->compositor.display) < 0)
        return false;
    while (true) {
        const auto toplevel = wayland_->toplevels.find(window);
        if (toplevel == wayland_->toplevels.end())
            return false;
        if (toplevel->second.activated)
            return true;
        if (deadline.hasExpired() || !readEvents(wayland_->compositor.display, int(deadline.remainingTime())))
            return false;
    }
}

} // namespace tc
