#include "capture/CaptureStep.h"

#include "capture/ClipCapture.h"
#include "capture/ClipboardAccess.h"
#include "capture/SecretContent.h"
#include "platform/Clipboard.h"
#include "platform/WindowSystem.h"
#include "startup/App.h"

namespace tc {
namespace {

void trackPasteTarget(App& app)
{
    WindowSystem& windows = *app.platform.windows;
    const WindowId foreground = windows.foregroundWindow();
    if (foreground != 0 && foreground != app.foregroundAtTrayClick && !windows.isOwnWindow(foreground))
        app.pasteTarget = foreground;
}

} // namespace

void runCaptureStep(App& app)
{
    trackPasteTarget(app);
    Clipboard& clipboard = *app.platform.clipboard;
    if (!openClipboardRetry(clipboard))
        return;
    // Seen before, or an empty clipboard: nothing new.
    if (clipboard.isAvailable(app.privateFormat) || clipboard.formats().isEmpty()) {
        clipboard.close();
        return;
    }
    std::optional<CapturedClip> clip;
    if (!app.captureOff && !isSecretContent(clipboard))
        clip = readClipboardContent(app);
    clipboard.close();
    if (clip)
        storeCapturedClip(app, *clip);
    markClipboard(app);
}

} // namespace tc
