#pragma once
#include "platform/WindowId.h"

namespace tc {

// The windows the program pastes into and comes back from. Owned by capture/, whose tick
// follows the window in front; the composition root sets the main window and the window in
// front at a tray click, and the main window's activation (window/) reads them.
struct TargetWindows {
    WindowId mainWindow = 0;
    WindowId pasteTarget = 0;
    WindowId foregroundAtTrayClick = 0;
    WindowId windowLastInFront = 0; // as the tick or the last activation saw it
};

} // namespace tc
