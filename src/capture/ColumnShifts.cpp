#include "capture/ColumnShifts.h"

#include "mainwindow/SlotHighlighting.h"
#include "startup/App.h"
#include "store/StoreFile.h"
#include "store/StorePaths.h"

namespace tc {
namespace {

// Moves the clip of slot `from` into slot `to`: files, caption, colour and highlight.
void moveClip(App& app, int from, int to)
{
    const ClipPaths source = clipboardClipPaths(app.folders.clipboard, from);
    const ClipPaths target = clipboardClipPaths(app.folders.clipboard, to);
    moveStoreFile(source.clipFile, target.clipFile);
    moveStoreFile(source.thumbFile, target.thumbFile);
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

void shiftClipsDown(App& app)
{
    forgetPointedClip(app);
    for (int j = app.lastClipSlot; j >= 0; --j) {
        if (j != kSlotsPerColumn - 1)
            moveClip(app, j, j + 1);
    }
    app.edit.notify();
}

void shiftClipsUp(App& app)
{
    forgetPointedClip(app);
    for (int i = 1; i < kSlotsPerColumn; ++i)
        moveClip(app, i, i - 1);
    app.edit.notify();
}

} // namespace tc
