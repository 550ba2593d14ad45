/*
 * Turns indirect pasting off in the settings and saves them.
 */
#include "window/IndirectPaste.h"

#include "core/App.h"
#include "store/SettingsRecord.h"

namespace tc {

void clearIndirectPaste(App& app)
{
    app.settings.indirectPaste = 0;
    app.saveSettings();
}

} // namespace tc
