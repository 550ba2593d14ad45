#pragma once

namespace tc {

struct App;

// Moves every clipboard clip one slot down (its files and its label); the clip in slot 29 is
// lost. Makes room for a new clip in slot 0.
void shiftClipsDown(App& app);
// Moves every clipboard clip one slot up; the clip in slot 0 is lost. Makes room in slot 29.
void shiftClipsUp(App& app);

} // namespace tc
