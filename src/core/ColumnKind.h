#pragma once
#include "store/Colour.h"

#include <QtGlobal>

namespace tc {

// The display columns of the main window. The palette column keeps its kind when it shows
// the second group.
enum class ColumnKind : qint16 { None = 0, Clipboard = 1, Group = 2, Palette = 3, Palette4 = 4 };

// The pointed clip: the one the preview shows and the clip actions act on.
struct SlotRef {
    ColumnKind kind = ColumnKind::None;
    qint16 slot = -1; // -1: no clip
};

// The slot painted in the highlight colours, with the background it had before.
struct SlotHighlight {
    qint16 slot = 0;
    ColumnKind kind = ColumnKind::None;
    Colour savedBack = kWhite;
};

} // namespace tc
