#include "capture/ColumnShifts.h"

#include "columns/SlotHighlighting.h"
#include "core/App.h"
#include "store/StorePaths.h"

#include <algorithm>

namespace tc {
namespace {

ClipPaths slotPaths(const App& app, int slot)
{
    return clipboardClipPaths(app.folders.clipboard, slot);
}

// Moves the label of slot `from` into slot `to`: caption, colour and highlight.
void moveLabel(App& app, int from, int to)
{
    SlotView& fromView = app.edit.slot(ColumnKind::Clipboard, from);
    SlotView& toView = app.edit.slot(ColumnKind::Clipboard, to);
    toView.caption = fromView.caption;
    toView.back = fromView.back;
    fromView.back = kWhite;
    SlotHighlight& highlight = app.slotHighlight;
    if (highlight.kind == ColumnKind::Clipboard && highlight.slot == from)
        highlight.slot = qint16(to);
}

} // namespace

QList<FileStep> shiftDownSteps(const App& app)
{
    QList<FileStep> steps;
    // Slot 29 is not moved on: the clip from slot 28 replaces it.
    for (int j = std::min<int>(app.lastClipSlot, kSlotsPerColumn - 2); j >= 0; --j)
        steps << moveClipSteps(slotPaths(app, j), slotPaths(app, j + 1));
    return steps;
}

void shiftLabelsDown(App& app)
{
    forgetPointedClip(app);
    for (int j = std::min<int>(app.lastClipSlot, kSlotsPerColumn - 2); j >= 0; --j)
        moveLabel(app, j, j + 1);
}

QList<FileStep> shiftUpSteps(const App& app)
{
    QList<FileStep> steps;
    for (int i = 1; i < kSlotsPerColumn; ++i)
        steps << moveClipSteps(slotPaths(app, i), slotPaths(app, i - 1));
    return steps;
}

void shiftLabelsUp(App& app)
{
    forgetPointedClip(app);
    for (int i = 1; i < kSlotsPerColumn; ++i)
        moveLabel(app, i, i - 1);
}

} // namespace tc
