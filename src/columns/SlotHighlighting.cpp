#include "columns/SlotHighlighting.h"

#include "core/App.h"

namespace tc {

void clearHighlight(App& app)
{
    const SlotHighlight& h = app.slotHighlight;
    if (h.kind == ColumnKind::None || h.slot < 0 || h.slot >= kSlotsPerColumn)
        return;
    SlotView& slot = app.edit.slot(h.kind, h.slot);
    slot.back = h.savedBack;
    slot.highlighted = false;
}

void highlightSlot(App& app, ColumnKind kind, int slot)
{
    clearHighlight(app);
    SlotView& view = app.edit.slot(kind, slot);
    app.slotHighlight = {qint16(slot), kind, view.back};
    view.highlighted = true;
}

void hideActionButtons(App& app)
{
    if (app.edit.preview.button == ActionButton::None)
        return;
    app.edit.preview.button = ActionButton::None;
}

void forgetPointedClip(App& app)
{
    hideActionButtons(app);
    app.slotRef.slot = -1;
    clearHighlight(app);
}

} // namespace tc
