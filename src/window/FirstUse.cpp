/*
 * On the first focus, marks setup as done, sets start-minimized and saves.
 */
#include "window/FirstUse.h"

#include "core/App.h"
#include "store/SettingsRecord.h"

namespace tc {

void noteFocusHolderFocused(App& app)
{
    if (app.settings.firstUseDone != 0)
        return;
    app.settings.firstUseDone = 1;
    app.settings.startMinimized = 1;
    app.saveSettings();
}

} // namespace tc
