/*
 * These three switches change App state; only clearing indirect paste writes the settings.
 */
#include "mainwindow/CaptureSwitches.h"

#include "core/App.h"

namespace tc {

void toggleCapture(App& app)
{
    app.captureOff = !app.captureOff;
}

void clearIndirectPaste(App& app)
{
    app.settings.indirectPaste = 0;
    // The change is saved at once, so direct pasting persists across runs.
    app.saveSettings();
}

void setFormFillMode(App& app, int mode)
{
    app.formFillMode = qint16(mode);
}

} // namespace tc
