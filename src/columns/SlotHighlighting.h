#pragma once
#include "core/ColumnKind.h"

namespace tc {

class EditState;
struct ColumnMarks;

// Paints the slot named by the highlight record with its saved background; the record keeps
// naming the slot.
void clearHighlight(EditState& edit, const ColumnMarks& marks);
// Paints a slot in the highlight colours, remembering its background for clearHighlight.
void highlightSlot(EditState& edit, ColumnMarks& marks, ColumnKind kind, int slot);
// The pointed clip's action button goes away.
void hideActionButtons(EditState& edit);
// No clip is pointed at any more: no action button, no highlight, no pointed slot.
void forgetPointedClip(EditState& edit, ColumnMarks& marks);

} // namespace tc
