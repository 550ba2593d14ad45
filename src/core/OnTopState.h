#pragma once
#include "core/OnTopMemory.h"

namespace tc {

// The column floating on top of other windows. Owned by window/ (the on-top column);
// others only read which column floats.
struct OnTopState {
    // 0 none (the mode is off), 1 clipboard, 2 palette, 3 group, 4 palette 4.
    qint16 column = 0;
    OnTopMemory memory;
};

} // namespace tc
