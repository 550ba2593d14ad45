#include "capture/CaptureStep.h"

#include "capture/CaptureWorker.h"
#include "capture/ClipCapture.h"
#include "capture/ContentReader.h"
#include "capture/HeldNotices.h"
#include "capture/SecretContent.h"
#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/CaptureState.h"
#include "core/ClipFormats.h"
#include "core/ClipboardAccess.h"
#include "core/TargetWindows.h"
#include "platform/Clipboard.h"
#include "platform/FormatBlock.h"
#include "platform/UserNotice.h"
#include "platform/WindowSystem.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tc {
namespace {

void trackPasteTarget(App& app)
{
    WindowSystem& windows = *app.platform.windows;
    const WindowId foreground = windows.foregroundWindow();
    app.targets.windowLastInFront = foreground;
    // The window in front at a tray click may be the tray's own panel: no paste target while
    // it stays in front. Forgotten once another window comes up, since where the tray takes
    // no focus it was the user's own program.
    if (foreground == app.targets.foregroundAtTrayClick)
        return;
    app.targets.foregroundAtTrayClick = 0;
    if (foreground != 0 && !windows.isOwnWindow(foreground)) {
        app.targets.pasteTarget = foreground;
        if (app.features.userWentElsewhere)
            app.features.userWentElsewhere();
    }
}

// Told once for the same failure: the same content is tried again every tick until it fits.
void tellCaptureFailure(App& app, const QString& text)
{
    if (app.capture.failureTold == text)
        return;
    app.capture.failureTold = text;
    app.platform.notice->warn(applicationTitle(), text);
}

void tellCaptureNotWritten(App& app)
{
    tellCaptureFailure(app, QStringLiteral("The new clip could not be saved in %1 (is the disk full?). "
                                           "It is taken as soon as there is room, while it is still on the clipboard.")
                                .arg(app.folders.clipboard));
}

void tellContentNotKept(App& app)
{
    tellCaptureFailure(app, QStringLiteral("The new clipboard content could not be read: the scratch folder %1 "
                                           "could not be written (is the disk full?). It is taken as soon as it "
                                           "can be, while it is still on the clipboard.")
                                .arg(FormatBlock::scratchFolder()));
}

// True when the content is to be taken again: nothing of the column moved.
bool tellSlotFailure(App& app, const SlotFailure& failure)
{
    if (failure.unsynced) {
        app.platform.notice->warn(applicationTitle(),
                                  QStringLiteral("The new clip was put into its slot, but the change could not be "
                                                 "made safe on the disk in %1: a power loss could still undo it.")
                                      .arg(failure.file));
        return false;
    }
    const QString cause = QStringLiteral("The new clip could not be put into its slot: %1 could not be moved.")
                              .arg(failure.file);
    if (!failure.columnChanged) {
        tellCaptureFailure(app, cause + QStringLiteral(" It is taken again as soon as it can be, while it is "
                                                       "still on the clipboard."));
        return true;
    }
    app.platform.notice->warn(applicationTitle(),
                              cause + QStringLiteral(" Other clips had moved already, so it was not kept. "
                                                     "The column shows the clips as they are on the disk."));
    return false;
}

// The size of the content in all its formats, as far as the owner tells it; nothing when the
// owner did not answer, so that it costs one wait, not one for every look.
std::optional<qint64> contentBytes(Clipboard& clipboard)
{
    qint64 total = 0;
    for (const FormatId format : clipboard.formats()) {
        const std::optional<qint64> size = clipboard.dataSize(format);
        if (!size && clipboard.lastReadFailed())
            return std::nullopt;
        total += std::max<qint64>(0, size.value_or(0));
    }
    return total;
}

// Told once per such content: it is marked as seen and never tried again.
void tellTooLarge(App& app, qint64 bytes)
{
    constexpr qint64 kMegabyte = 1024 * 1024;
    app.platform.notice->warn(applicationTitle(),
                              QStringLiteral("The new clipboard content (%1 MB) is larger than %2 MB and was not "
                                             "saved as a clip.")
                                  .arg((bytes + kMegabyte / 2) / kMegabyte)
                                  .arg(kMaxContentBytes / kMegabyte));
}

// Copies made in quick succession wait behind each other; a backend that keeps telling of new
// content cannot keep the program capturing for longer than this many captures (the tick goes
// on).
constexpr int kMaxCapturesInARow = 64;

void continueCapturing(App& app);

// Back on the window's thread with the clip written (or not): it takes its slot and the
// content is marked as seen, unless it is to be taken again.
void finishCapture(App& app, const CaptureResult& capture, const HeldNotices& notices)
{
    notices.tell(*app.platform.notice);
    if (capture.writeFailed) {
        tellCaptureNotWritten(app); // not marked as seen, so that the next tick tries the same content again
        return;
    }
    if (capture.clip) {
        const std::optional<SlotFailure> failure = storeCapturedClip(app, *capture.clip);
        if (failure && tellSlotFailure(app, *failure))
            return; // not marked as seen, so that the next tick tries the same content again
        if (!failure)
            app.capture.failureTold.clear();
    }
    markClipboard(*app.platform.clipboard, app.formats);
}

// The clip file and its thumbnail are made on the worker; the window's thread goes on with its
// events meanwhile, and the capture goes on when the worker is done.
void writeOnWorker(App& app, QList<ContentFormat> formats)
{
    if (!app.capture.worker)
        app.capture.worker = std::make_shared<CaptureWorker>();
    struct Job {
        QList<ContentFormat> formats;
        CaptureTarget target;
        HeldNotices notices;
        CaptureResult result;
    };
    auto job = std::make_shared<Job>(
        Job{std::move(formats), captureTarget(app.folders, app.platform.windows->twipsPerPixelX()), {}, {}});
    const auto store = [&app, job] {
        finishCapture(app, job->result, job->notices);
        continueCapturing(app);
    };
    app.capture.worker->start([job] { job->result = writeCapturedContent(job->formats, job->target, job->notices); },
                              [&app, store] {
                                  if (app.capture.pauses > 0)
                                      app.capture.storeAfterPause = store;
                                  else
                                      store();
                              });
}

// Looks at the clipboard once. True when its content went to the worker to be written.
bool captureOnce(App& app)
{
    trackPasteTarget(app);
    Clipboard& clipboard = *app.platform.clipboard;
    if (!openClipboardRetry(clipboard))
        return false;
    // Seen before, or an empty clipboard: nothing new. An owner that does not even list its
    // formats has content that counts as seen, so that it costs one wait, not one a second.
    if (clipboard.isAvailable(app.formats.privateFormat)
        || (clipboard.formats().isEmpty() && !clipboard.lastReadFailed())) {
        clipboard.close();
        return false;
    }
    std::optional<QList<ContentFormat>> content;
    std::optional<qint64> tooLarge;
    // Content lost on its way in by a scratch folder of ours, not by its owner.
    const bool notKept = !app.capture.off && clipboard.lastReadNotKept();
    if (!app.capture.off && !clipboard.lastReadFailed() && !isSecretContent(clipboard)) {
        // Nothing of a content this large is read: it would fill the memory and the disk.
        const std::optional<qint64> bytes = contentBytes(clipboard);
        if (bytes && *bytes > kMaxContentBytes)
            tooLarge = bytes;
        else if (bytes)
            content = takeContentFormats(clipboard);
    }
    clipboard.close();
    if (tooLarge)
        tellTooLarge(app, *tooLarge);
    if (notKept) {
        tellContentNotKept(app); // not marked as seen, so that the next tick tries the same content again
        return false;
    }
    if (content) {
        writeOnWorker(app, std::move(*content));
        return true;
    }
    markClipboard(*app.platform.clipboard, app.formats);
    return false;
}

// Captures the content waiting, each in turn, until one goes to the worker (which comes back
// here when it is done) or nothing new is told.
void continueCapturing(App& app)
{
    CaptureState& state = app.capture;
    while (state.again && state.pauses == 0 && ++state.capturesInARow < kMaxCapturesInARow) {
        state.again = false;
        if (captureOnce(app))
            return;
    }
    state.running = false;
}

} // namespace

void runCaptureStep(App& app)
{
    // Started while a capture is under way (its marking brought up content waiting behind it,
    // or the clipboard told of a new copy while the worker writes): the running one goes on;
    // a clip it wrote during a pause takes its slot now.
    if (app.capture.running) {
        app.capture.again = true;
        if (app.capture.storeAfterPause && app.capture.pauses == 0)
            std::exchange(app.capture.storeAfterPause, {})();
        return;
    }
    app.capture.running = true;
    app.capture.again = false;
    app.capture.capturesInARow = 0;
    if (!captureOnce(app))
        continueCapturing(app);
}

void captureOnChange(App& app)
{
    // The tick catches up once the pause is over.
    if (app.capture.pauses > 0)
        return;
    runCaptureStep(app);
}

void toggleCapture(CaptureState& capture)
{
    capture.off = !capture.off;
}

} // namespace tc
