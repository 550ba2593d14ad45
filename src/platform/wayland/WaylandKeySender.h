#pragma once
#include "platform/KeySender.h"
#include "platform/wayland/VirtualKeymap.h"

#include <memory>

namespace tc {

// Types keys into the focused window of a Wayland desktop through the compositor's virtual
// keyboard, on a connection of its own, with a keymap of its own (see VirtualKeymap): what
// a key gives does not depend on the user's layout, and any character can be typed.
class WaylandKeySender final : public KeySender {
public:
    // Nothing when the compositor cannot be reached or offers no virtual keyboard.
    [[nodiscard]] static std::unique_ptr<WaylandKeySender> start();
    ~WaylandKeySender() override;
    WaylandKeySender(const WaylandKeySender&) = delete;
    WaylandKeySender& operator=(const WaylandKeySender&) = delete;

    void send(const KeyStrokes& keys, bool wait) override;

    struct Connection;

private:
    explicit WaylandKeySender(std::unique_ptr<Connection> connection);
    bool uploadKeymap();

    std::unique_ptr<Connection> wayland_;
    VirtualKeymap keymap_;
    bool keymapSent_ = false;
};

} // namespace tc
