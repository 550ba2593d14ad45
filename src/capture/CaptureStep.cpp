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
    app.windowLastInFront = foreground;
    // The window in front at a tray click may be the tray's own panel: no paste target while
    // it stays in front. Forgotten once another window comes up, since where the tray takes
    // no focus it was the user's own program.
    if (foreground == app.foregroundAtTrayClick)
        return;
    app.foregroundAtTrayClick = 0;
    if (foreground != 0 && !windows.isOwnWindow(foreground))
        app.pasteTarget = foreground;
}

} // namespace

void runCaptureStep(App& app)
{
    trackPasteTarget(app);
    Clipboard& clipboard = *app.platform.clipboard;
    if (!openClipboardRetry(clipboard))
        return;
    // Seen before, or an empty clipboard: nothing new. An owner that does not even list its
    // formats has content that counts as seen, so that it costs one wait, not one a second.
    if (clipboard.isAvailable(app.privateFormat)
        || (clipboard.formats().isEmpty() && !clipboard.lastReadFailed())) {
        clipboard.close();
        return;
    }
    std::optional<CapturedClip> clip;
    if (!app.captureOff && !clipboard.lastReadFailed() && !isSecretContent(clipboard))
        clip = readClipboardContent(app);
    clipboard.close();
    if (clip)
        storeCapturedClip(app, *clip);
    markClipboard(app);
}

} // namespace tc
