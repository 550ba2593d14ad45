#pragma once

namespace tc {

struct App;
struct CaptureState;

// The capture's part of the one-second tick: remembers the window the user works in as the
// paste target, and stores the clipboard's content as a new clip unless it was seen before.
// Content seen once, captured or not, is marked so that it is never captured again; only
// content that could not be written (a full disk) or could not take its slot while the column
// stayed as it was is left unmarked, to be tried again.
// The clip is written on the capture's worker: the step returns with the capture running, and
// the clip takes its slot among the window's events once the worker is done. New content
// waiting behind the content just captured is captured in the same step, each its own clip in
// the order it was copied.
void runCaptureStep(App& app);

// The clipboard says new content may be there: it is captured at once, unless captures are
// paused (the tick then catches up) or one is running (which then goes on with it).
void captureOnChange(App& app);

// The capture switch: off, nothing is captured (and what arrives meanwhile is never captured).
void toggleCapture(CaptureState& capture);

} // namespace tc
