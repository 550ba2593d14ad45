#pragma once
#include "core/PasteFlags.h"
#include "core/SpacingState.h"

namespace tc {

// How pastes run. Owned by paste/; the main window's "P"/"F" buttons set the mode through
// paste's own call.
struct PasteState {
    PasteFlags flags;
    qint16 formFillMode = 0; // 0 "P" plain paste, 1 "F" form fill
    SpacingState spacing;    // the keys typed between the clips of a bulk paste
    int delayBase = 1000;    // ms, as measured on this machine at start
};

} // namespace tc
