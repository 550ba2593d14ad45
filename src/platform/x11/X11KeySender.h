#pragma once
#include "platform/KeySender.h"

#include <QTimer>

#include <memory>

namespace tc {

class SelectionRequestCounter;

// Types keys into the focused window of a real X11 desktop through the XTest extension, on
// an Xlib connection of its own to $DISPLAY. Without a display (or without XTest) send()
// does nothing.
//
// A character that no key of the current layout gives (with or without Shift) is typed on
// a spare key code, mapped to it for the moment; the key codes are given back a little
// later, once the target has surely read the mapping, and when the sender goes away.
class X11KeySender final : public KeySender {
public:
    X11KeySender();
    ~X11KeySender() override;
    X11KeySender(const X11KeySender&) = delete;
    X11KeySender& operator=(const X11KeySender&) = delete;

    void send(const KeyStrokes& keys, bool wait) override;

private:
    class Connection;
    std::unique_ptr<Connection> x_;
    QTimer giveBackSpares_;
    // Requests for our clipboard's data since the last send began: a target pasting.
    std::unique_ptr<SelectionRequestCounter> requests_;
};

} // namespace tc
