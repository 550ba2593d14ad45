#include "paste/StripPaste.h"

#include "core/App.h"
#include "paste/SlotClick.h"

namespace tc {

bool pastePointedClipAsPlainText(App& app)
{
    const SlotRef pointed = app.slotRef;
    if (pointed.kind == ColumnKind::None || pointed.slot < 0 || pointed.slot >= kSlotsPerColumn)
        return false;
    app.paste.plainTextPaste = true;
    const bool minimize = slotReleased(app, pointed.kind, pointed.slot, SlotButton::Left, Qt::NoModifier);
    app.paste.plainTextPaste = false;
    return minimize;
}

} // namespace tc
