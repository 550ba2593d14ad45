#pragma once
#include "core/ColumnKind.h"
#include "store/StorePaths.h"

namespace tc {

struct App;

// The files of the clip that a slot of a display column shows now: the clipboard, the
// current palette (or the second group in two-groups mode), the group, palette 4.
ClipPaths slotClipPaths(const App& app, ColumnKind column, int slot);
// Whether the slot holds a clip: in the clipboard column every slot up to the last clip,
// elsewhere every slot with a name.
bool isSlotOccupied(const App& app, ColumnKind column, int slot);

} // namespace tc
