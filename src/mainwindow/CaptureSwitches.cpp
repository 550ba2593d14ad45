#include "mainwindow/CaptureSwitches.h"

#include "core/App.h"

namespace tc {

void toggleCapture(App& app)
{
    app.captureOff = !app.captureOff;
    app.edit.notify();
}

void clearIndirectPaste(App& app)
{
    app.settings.indirectPaste = 0;
    app.saveSettings();
    app.edit.notify();
}

void setFormFillMode(App& app, int mode)
{
    app.formFillMode = qint16(mode);
    app.edit.notify();
}

} // namespace tc
