#pragma once
#include "platform/KeyStroke.h"

namespace tc {

// Types keys into the window that is in front, as if the user typed them.
class KeySender {
public:
    virtual ~KeySender() = default;
    // Sends the keys in order. With `wait`, returns once the desktop has delivered them (the
    // program's own events keep running meanwhile, so that it can serve its clipboard).
    virtual void send(const KeyStrokes& keys, bool wait) = 0;
};

} // namespace tc
