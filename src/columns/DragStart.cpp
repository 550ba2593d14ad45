/*
 * Decides whether and what a button press on a column starts dragging, and puts up the drop panels
 * for it. notePress stores the press point, isDragDistance measures movement from it, and
 * dragKindFrom picks a DragKind from the column, the slot and the mode. startDrag records the
 * kind, slot and buttons in app.columns.drag, which dragSourceColumn and draggedColumnClipFiles
 * later read back; hideTrash removes whichever panels are up.
 */
#include "columns/DragStart.h"

#include "columns/SlotFiles.h"
#include "columns/SlotHighlighting.h"
#include "core/App.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/OnTopState.h"
#include "core/QuickHelp.h"

#include <QtMath>

namespace tc {
bool isWholeColumn(DragKind kind)
{
    switch (kind) {
    case DragKind::ClipboardColumn:
    case DragKind::GroupColumn:
    case DragKind::PaletteColumn:
    case DragKind::SecondGroupColumn:
    case DragKind::Palette4Column:
        return true;
    default:
        return false;
    }
}

ColumnKind dragSourceColumn(DragKind kind)
{
    switch (kind) {
    case DragKind::ClipboardClip:
    case DragKind::ClipboardColumn:
        return ColumnKind::Clipboard;
    case DragKind::GroupClip:
    case DragKind::GroupColumn:
        return ColumnKind::Group;
    case DragKind::PaletteClip:
    case DragKind::PaletteColumn:
    case DragKind::SecondGroupClip:
    case DragKind::SecondGroupColumn:
        // The second group is shown in the palette column, so both its drag kinds come from
        // ColumnKind::Palette.
        return ColumnKind::Palette;
    case DragKind::Palette4Clip:
    case DragKind::Palette4Column:
        return ColumnKind::Palette4;
    default:
        return ColumnKind::None;
    }
}

void notePress(App& app, QPointF twipsInElement)
{
    app.columns.drag.press = twipsInElement;
}

bool isDragDistance(const App& app, QPointF twipsInElement)
{
    const QPointF d = twipsInElement - app.columns.drag.press;
    // Either axis alone is enough: a move of (30, 60) twips starts a drag.
    return qAbs(d.x()) >= kDragThresholdTwips || qAbs(d.y()) >= kDragThresholdTwips;
}

DragKind dragKindFrom(const App& app, ColumnKind column, int slot)
{
    // A negative slot stands for the header.
    const bool header = slot < 0;
    if (!header && !isSlotOccupied(app, column, slot))
        return DragKind::None;
    const bool twoGroups = app.edit.twoGroupsMode;
    switch (column) {
    case ColumnKind::Clipboard:
        if (header)
            return app.columns.lastClipSlot >= 0 ? DragKind::ClipboardColumn : DragKind::None;
        return DragKind::ClipboardClip;
    case ColumnKind::Group:
        return header ? DragKind::GroupColumn : DragKind::GroupClip;
    case ColumnKind::Palette:
        if (twoGroups)
            return header ? DragKind::SecondGroupColumn : DragKind::SecondGroupClip;
        return header ? DragKind::PaletteColumn : DragKind::PaletteClip;
    case ColumnKind::Palette4:
        return header ? DragKind::Palette4Column : DragKind::Palette4Clip;
    case ColumnKind::None:
        break;
    }
    return DragKind::None;
}

void startDrag(App& app, DragKind kind, int slot, qint16 buttons)
{
    app.columns.drag.buttons = buttons;
    app.columns.drag.kind = kind;
    app.columns.drag.slot = qint16(slot);
    // No action button or highlight stays up for a clip while it is being dragged.
    forgetPointedClip(app.edit, app.columns);
    EditState& e = app.edit;
    if (app.onTop.column != 0) {
        // The floating window is one column wide: the panels come up over the column, the
        // delete area away from the dragged clip.
        e.bulkFrame2Shown = isWholeColumn(kind);
        e.trash2Shown = !isWholeColumn(kind);
        // Slot 5 puts the delete area at top 6470, slot 25 at top 390.
        e.trash2Top = slot < kTrash2LowSlots ? kTrash2LowTop : kTrash2HighTop;
    } else {
        e.trashShown = true;
        blankQuickHelp(app.edit);
        e.dropFrameShown = !isWholeColumn(kind);
        e.bulkFrameShown = isWholeColumn(kind);
    }
}

void hideTrash(App& app)
{
    EditState& e = app.edit;
    // Returns early when no panel is up.
    if (!e.trashShown && !e.dropFrameShown && !e.bulkFrameShown && !e.trash2Shown && !e.bulkFrame2Shown)
        return;
    e.trashShown = false;
    e.dropFrameShown = false;
    e.bulkFrameShown = false;
    e.trash2Shown = false;
    e.bulkFrame2Shown = false;
}

QStringList draggedColumnClipFiles(const App& app)
{
    QStringList files;
    if (!isWholeColumn(app.columns.drag.kind))
        return files;
    const ColumnKind column = dragSourceColumn(app.columns.drag.kind);
    // Every slot is listed, occupied or not.
    for (int slot = 0; slot < kSlotsPerColumn; ++slot)
        files << slotClipPaths(app, column, slot).clipFile;
    return files;
}

} // namespace tc
