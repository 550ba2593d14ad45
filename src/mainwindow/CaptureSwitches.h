#pragma once

namespace tc {

struct App;

// The capture switch: off, nothing is captured (and what arrives meanwhile is never captured).
void toggleCapture(App& app);
// A click on the indirect-paste indicator: back to direct pasting, saved.
void clearIndirectPaste(App& app);
// "P" (0, plain paste) or "F" (1, form fill).
void setFormFillMode(App& app, int mode);

} // namespace tc
