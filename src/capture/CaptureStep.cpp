#include "capture/CaptureStep.h"

#include "capture/ClipCapture.h"
#include "capture/SecretContent.h"
#include "core/App.h"
#include "core/ClipboardAccess.h"
#include "platform/Clipboard.h"
#include "platform/UserNotice.h"
#include "platform/WindowSystem.h"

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
    if (foreground != 0 && !windows.isOwnWindow(foreground)) {
        app.pasteTarget = foreground;
        // The user went on elsewhere: the search panel closes, the group it showed stays.
        app.edit.search.open = false;
    }
}

// Told once: the same content is tried again every tick until it fits.
void tellCaptureNotWritten(App& app)
{
    if (app.captureWriteFailureTold)
        return;
    app.captureWriteFailureTold = true;
    app.platform.notice->warn(app.applicationTitle,
                              QStringLiteral("The new clip could not be saved in %1 (is the disk full?). "
                                             "It is taken as soon as there is room, while it is still on the clipboard.")
                                  .arg(app.folders.clipboard));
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
    CaptureResult capture;
    if (!app.captureOff && !clipboard.lastReadFailed() && !isSecretContent(clipboard))
        capture = readClipboardContent(app);
    clipboard.close();
    if (capture.writeFailed) {
        // Not marked as seen, so that the next tick tries the same content again.
        tellCaptureNotWritten(app);
        return;
    }
    if (capture.clip) {
        storeCapturedClip(app, *capture.clip);
        app.captureWriteFailureTold = false;
    }
    markClipboard(app);
}

} // namespace tc
