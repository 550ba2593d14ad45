#pragma once

namespace tc {

struct App;

// A click on the indirect-paste indicator: back to direct pasting, saved.
void clearIndirectPaste(App& app);

} // namespace tc
