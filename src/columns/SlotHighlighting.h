#pragma once
#include "core/ColumnKind.h"

namespace tc {

struct App;

// Paints the slot named by the highlight record with its saved background; the record keeps
// naming the slot.
void clearHighlight(App& app);
// Paints a slot in the highlight colours, remembering its background for clearHighlight.
void highlightSlot(App& app, ColumnKind kind, int slot);
// The pointed clip's action button goes away.
void hideActionButtons(App& app);
// No clip is pointed at any more: no action button, no highlight, no pointed slot.
void forgetPointedClip(App& app);

} // namespace tc
