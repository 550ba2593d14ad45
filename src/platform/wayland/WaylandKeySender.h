#pragma once
#include "platform/KeySender.h"
#include "platform/wayland/VirtualKeymap.h"

#include <functional>
#include <memory>

namespace tc {

// Types keys into the focused window of a Wayland desktop through the compositor's virtual
// keyboard, on a connection of its own, with a keymap of its own (see VirtualKeymap): what
// a key gives does not depend on the user's layout, and any character can be typed.
class WaylandKeySender final : public KeySender {
public:
    // Nothing when the compositor cannot be reached or offers no virtual keyboard. After a
    // waited send, the keys' target has had its time once `contentRead` holds (it asked for the
    // clipboard we set) or after a short bound.
    [[nodiscard]] static std::unique_ptr<WaylandKeySender> start(std::function<bool()> contentRead);
    ~WaylandKeySender() override;
    WaylandKeySender(const WaylandKeySender&) = delete;
    WaylandKeySender& operator=(const WaylandKeySender&) = delete;

    void send(const KeyStrokes& keys, bool wait) override;

    struct Connection;

private:
    WaylandKeySender(std::unique_ptr<Connection> connection, std::function<bool()> contentRead);
    bool uploadKeymap();

    std::unique_ptr<Connection> wayland_;
    VirtualKeymap keymap_;
    bool keymapSent_ = false;
    std::function<bool()> contentRead_;
};

} // namespace tc
