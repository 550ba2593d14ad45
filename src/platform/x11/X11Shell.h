#pragma once
#include "platform/Shell.h"

namespace tc {

class X11Shell final : public Shell {
public:
    // The X server's bell: the one sound every X desktop has.
    void playAsteriskSound() override;
};

} // namespace tc
