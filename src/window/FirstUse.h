#pragma once

namespace tc {

struct App;

// The first time the main window's focus holder gets the focus, the program is taken to be
// set up: from then on it starts minimized (until the user says otherwise). Happens once.
void noteFocusHolderFocused(App& app);

} // namespace tc
