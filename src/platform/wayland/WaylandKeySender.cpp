#include "platform/wayland/WaylandKeySender.h"

#include "platform/EventPause.h"
#include "platform/wayland/WaylandConnection.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <QDebug>
#include <QElapsedTimer>

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace tc {

namespace {

// After a waited send, the most the target gets to act on the keys, which for a paste means
// asking for the clipboard.
constexpr int kDeliveryMs = 20;
// wl_keyboard's key states and keymap format.
constexpr std::uint32_t kReleased = 0;
constexpr std::uint32_t kPressed = 1;
constexpr std::uint32_t kXkbV1Format = 1;

struct Globals {
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* manager = nullptr;
};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (!globals->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (!globals->manager && std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

} // namespace

struct WaylandKeySender::Connection {
    WaylandConnection compositor;
    Globals globals;
    zwp_virtual_keyboard_v1* keyboard = nullptr;
    QElapsedTimer clock; // key event times, in milliseconds

    ~Connection()
    {
        if (keyboard)
            zwp_virtual_keyboard_v1_destroy(keyboard);
        if (globals.manager)
            zwp_virtual_keyboard_manager_v1_destroy(globals.manager);
        if (globals.seat)
            wl_seat_destroy(globals.seat);
    }

    void key(std::uint32_t code, std::uint32_t state)
    {
        zwp_virtual_keyboard_v1_key(keyboard, std::uint32_t(clock.elapsed()), code, state);
    }
};

std::unique_ptr<WaylandKeySender> WaylandKeySender::start(std::function<bool()> contentRead)
{
    auto wayland = std::make_unique<Connection>();
    if (!wayland->compositor.open(kRegistryListener, &wayland->globals) || !wayland->globals.seat
        || !wayland->globals.manager)
        return nullptr;
    wayland->keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(wayland->globals.manager, wayland->globals.seat);
    wayland->clock.start();
    // The compositor may refuse the keyboard, which the roundtrip shows as an error on the
    // connection.
    if (wl_display_roundtrip(wayland->compositor.display) < 0)
        return nullptr;
    return std::unique_ptr<WaylandKeySender>(new WaylandKeySender(std::move(wayland), std::move(contentRead)));
}

WaylandKeySender::WaylandKeySender(std::unique_ptr<Connection> connection, std::function<bool()> contentRead)
    : wayland_(std::move(connection))
    , contentRead_(contentRead ? std::move(contentRead) : [] { return false; })
{
}

WaylandKeySender::~WaylandKeySender() = default;

bool WaylandKeySender::uploadKeymap()
{
    const QByteArray text = keymap_.text();
    const int fd = memfd_create("tamberclips-keymap", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = true;
    for (qsizetype done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        written = n > 0;
        done += written ? n : 0;
    }
    if (written)
        zwp_virtual_keyboard_v1_keymap(wayland_->keyboard, kXkbV1Format, fd, std::uint32_t(text.size()));
    ::close(fd);
    return written;
}

void WaylandKeySender::send(const KeyStrokes& keys, bool wait)
{
    const VirtualKeyPlan plan = keymap_.plan(keys);
    // The keymap goes out with the first keys, not before: once sent, it is the seat's
    // (XWayland's too) until a real keyboard types again.
    if ((plan.keymapChanged || !keymapSent_) && !(keymapSent_ = uploadKeymap())) {
        qWarning("Could not hand the compositor a keymap: no keys typed");
        return;
    }
    for (const VirtualKey& key : plan.keys) {
        if (key.modifiers)
            zwp_virtual_keyboard_v1_modifiers(wayland_->keyboard, key.modifiers, 0, 0, 0);
        wayland_->key(key.code, kPressed);
        wayland_->key(key.code, kReleased);
        if (key.modifiers)
            zwp_virtual_keyboard_v1_modifiers(wayland_->keyboard, 0, 0, 0, 0);
    }
    // The roundtrip returns once the compositor has handled every key.
    if (wl_display_roundtrip(wayland_->compositor.display) < 0)
        qWarning("The connection to the Wayland desktop broke: the keys may not have arrived");
    if (wait)
        letEventsRun(kDeliveryMs, contentRead_);
}

} // namespace tc
