/*
 * Shifts the clipboard column by one slot in two separate halves. The moves functions only compute
 * path pairs for a step list to run. The label functions change EditState and ColumnMarks, and
 * must follow once those moves are done. moveLabel copies caption and colour into the target slot,
 * whitens the source, and carries the slot highlight with the label.
 */
#include "capture/ColumnShifts.h"

#include "columns/SlotHighlighting.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/StoreFolders.h"
#include "store/StorePaths.h"

#include <algorithm>

namespace tc {
namespace {

// Moves the label of slot `from` into slot `to`: caption, colour and highlight.
void moveLabel(EditState& edit, ColumnMarks& marks, int from, int to)
{
    SlotView& fromView = edit.slot(ColumnKind::Clipboard, from);
    SlotView& toView = edit.slot(ColumnKind::Clipboard, to);
    toView.caption = fromView.caption;
    toView.back = fromView.back;
    // The source slot's caption is left in place. The next move overwrites it, or the new clip's
    // caption does for the freed end slot.
    fromView.back = kWhite;
    SlotHighlight& highlight = marks.slotHighlight;
    if (highlight.kind == ColumnKind::Clipboard && highlight.slot == from)
        highlight.slot = qint16(to);
}

} // namespace

QList<ClipMove> shiftDownMoves(const StoreFolders& folders, const ColumnMarks& marks)
{
    QList<ClipMove> moves;
    // Slot 29 is not moved on: the clip from slot 28 replaces it.
    for (int j = std::min<int>(marks.lastClipSlot, kSlotsPerColumn - 2); j >= 0; --j)
        moves.append({clipboardClipPaths(folders.clipboard, j), clipboardClipPaths(folders.clipboard, j + 1)});
    return moves;
}

void shiftLabelsDown(EditState& edit, ColumnMarks& marks)
{
    forgetPointedClip(edit, marks);
    // The same descending order keeps the highlight from moving more than once: ascending, a
    // highlight on slot 0 would ride 0→1→2 and onward.
    for (int j = std::min<int>(marks.lastClipSlot, kSlotsPerColumn - 2); j >= 0; --j)
        moveLabel(edit, marks, j, j + 1);
}

QList<ClipMove> shiftUpMoves(const StoreFolders& folders)
{
    QList<ClipMove> moves;
    // Every slot from 1 moves up, filled or not. Slot 0's clip is overwritten by slot 1's.
    for (int i = 1; i < kSlotsPerColumn; ++i)
        moves.append({clipboardClipPaths(folders.clipboard, i), clipboardClipPaths(folders.clipboard, i - 1)});
    return moves;
}

void shiftLabelsUp(EditState& edit, ColumnMarks& marks)
{
    forgetPointedClip(edit, marks);
    for (int i = 1; i < kSlotsPerColumn; ++i)
        moveLabel(edit, marks, i, i - 1);
}

} // namespace tc
