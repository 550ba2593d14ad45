/*
 * Keeps at most one highlighted slot, recorded in marks.slotHighlight together with the background
 * it had. clearHighlight puts that background back, highlightSlot records a new slot, and
 * forgetPointedClip also drops the action button and the pointed slot.
 */
#include "columns/SlotHighlighting.h"

#include "core/ColumnMarks.h"
#include "core/EditState.h"

namespace tc {

void clearHighlight(EditState& edit, const ColumnMarks& marks)
{
    const SlotHighlight& h = marks.slotHighlight;
    // A record with no column or an out-of-range slot names nothing to restore.
    if (h.kind == ColumnKind::None || h.slot < 0 || h.slot >= kSlotsPerColumn)
        return;
    SlotView& slot = edit.slot(h.kind, h.slot);
    slot.back = h.savedBack;
    slot.highlighted = false;
}

void highlightSlot(EditState& edit, ColumnMarks& marks, ColumnKind kind, int slot)
{
    // The old slot is restored before its record is overwritten; otherwise its saved background
    // would be lost.
    clearHighlight(edit, marks);
    SlotView& view = edit.slot(kind, slot);
    marks.slotHighlight = {qint16(slot), kind, view.back};
    view.highlighted = true;
}

void hideActionButtons(EditState& edit)
{
    if (edit.preview.button == ActionButton::None)
        return;
    edit.preview.button = ActionButton::None;
}

void forgetPointedClip(EditState& edit, ColumnMarks& marks)
{
    hideActionButtons(edit);
    // With the slot set to -1, the next pointerOverSlot reads the clip again instead of skipping
    // it as already shown.
    marks.slotRef.slot = -1;
    clearHighlight(edit, marks);
}

} // namespace tc
