#pragma once
#include "core/ColumnKind.h"
#include "core/DragRecord.h"

namespace tc {

// What the columns mark on their slots. Owned by columns/ (loading, highlighting, dragging);
// capture and deletion move the marks with the clips they move.
struct ColumnMarks {
    SlotRef slotRef;
    SlotHighlight slotHighlight;
    DragRecord drag;
    qint16 lastClipSlot = -1; // the clipboard column's last filled slot
};

} // namespace tc
