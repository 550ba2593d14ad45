#pragma once
#include "platform/Clipboard.h"

namespace tc {

// The clipboard formats the program registers at start. Owned by core/ClipboardAccess.
struct ClipFormats {
    FormatId privateFormat = 0; // the "already seen" marker
    FormatId htmlFormat = 0;
};

} // namespace tc
