#pragma once
#include "platform/Shell.h"

namespace tc {

class SimShell final : public Shell {
public:
    void playAsteriskSound() override { ++asteriskSounds; }
    int asteriskSounds = 0;
};

} // namespace tc
