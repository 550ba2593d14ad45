#pragma once

namespace tc {

struct App;

// The capture's part of the one-second tick: remembers the window the user works in as the
// paste target, and stores the clipboard's content as a new clip unless it was seen before.
// Content seen once, captured or not, is marked so that it is never captured again; only
// content that could not be written (a full disk) is left unmarked, to be tried again.
void runCaptureStep(App& app);

} // namespace tc
