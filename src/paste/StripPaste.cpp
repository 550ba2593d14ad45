/*
 * Pastes the pointed slot's clip as plain text by raising the plain-text flag around a simulated
 * left click on that slot.
 */
#include "paste/StripPaste.h"

#include "core/App.h"
#include "core/ColumnMarks.h"
#include "core/PasteState.h"
#include "paste/SlotClick.h"
#include "store/StorePaths.h"

namespace tc {

bool pastePointedClipAsPlainText(App& app)
{
    const SlotRef pointed = app.columns.slotRef;
    // With no pointed column, or a slot outside 0 to kSlotsPerColumn - 1, nothing is pasted.
    if (pointed.kind == ColumnKind::None || pointed.slot < 0 || pointed.slot >= kSlotsPerColumn)
        return false;
    app.paste.flags.plainTextPaste = true;
    const bool minimize = slotReleased(app, pointed.kind, pointed.slot, SlotButton::Left, Qt::NoModifier);
    // Cleared at once so that later clicks restore every format.
    app.paste.flags.plainTextPaste = false;
    return minimize;
}

} // namespace tc
