#pragma once
#include "platform/KeySender.h"

#include <memory>

namespace tc {

struct ContentReads;

// Types keys into the window in front with SendInput. With `wait`, returns once the target
// asked for our clipboard's content (a paste arrived), or after a short bound.
class Win32KeySender final : public KeySender {
public:
    explicit Win32KeySender(std::shared_ptr<const ContentReads> reads) : reads_(std::move(reads)) {}

    void send(const KeyStrokes& keys, bool wait) override;

private:
    std::shared_ptr<const ContentReads> reads_;
};

} // namespace tc
