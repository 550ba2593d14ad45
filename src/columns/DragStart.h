#pragma once
#include "core/ColumnKind.h"
#include "core/DragRecord.h"

#include <QPointF>
#include <QStringList>

namespace tc {

struct App;

constexpr int kDragThresholdTwips = 50;
// A clip dragged from the floating column's first 20 slots finds the delete area near the
// bottom of the column, one from the last 10 near the top (tops in twips).
constexpr int kTrash2LowSlots = 20;
constexpr int kTrash2LowTop = 6470;
constexpr int kTrash2HighTop = 390;

// True for the kinds that drag a whole column by its header.
bool isWholeColumn(DragKind kind);
// The display column a dragged clip or column comes from.
ColumnKind dragSourceColumn(DragKind kind);

// A button went down on a slot or a header: the place a drag would start from.
void notePress(App& app, QPointF twipsInElement);
// True when the pointer, held down, is far enough from the press for a drag.
bool isDragDistance(const App& app, QPointF twipsInElement);
// The kind of drag that starts from a slot (or the header, slot -1) of a column; None when
// nothing may be dragged from there (an empty slot, an empty clipboard column).
DragKind dragKindFrom(const App& app, ColumnKind column, int slot);
// A drag begins: the record is filled and the drop panels come up.
void startDrag(App& app, DragKind kind, int slot, qint16 buttons);
// The drop panels (those of a floating column too) go away; the preview panel comes back
// where they covered it.
void hideTrash(App& app);
// The ClipFiles of a dragged whole column, slots 0..29; empty for a single clip.
QStringList draggedColumnClipFiles(const App& app);

} // namespace tc
