/*
 * Maps a display column and slot to the clip files it stands for and tells whether the slot holds
 * a clip. Which files the palette column names depends on two-groups mode and on the current
 * palette.
 */
#include "columns/SlotFiles.h"

#include "core/App.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "store/SettingsRecord.h"

namespace tc {

ClipPaths slotClipPaths(const App& app, ColumnKind column, int slot)
{
    switch (column) {
    case ColumnKind::Clipboard:
        return clipboardClipPaths(app.folders.clipboard, slot);
    case ColumnKind::Group:
        return app.groupView(Which::Right).clipPaths(slot);
    case ColumnKind::Palette:
        // In two-groups mode the palette column shows the Centre view's group rather than a
        // palette.
        return app.edit.twoGroupsMode ? app.groupView(Which::Centre).clipPaths(slot)
                                      : paletteClipPaths(app.folders.clipboard, app.settings.currentPalette, slot);
    case ColumnKind::Palette4:
        return paletteClipPaths(app.folders.clipboard, kPalette4, slot);
    case ColumnKind::None:
        break;
    }
    // ColumnKind::None yields empty paths.
    return {};
}

bool isSlotOccupied(const App& app, ColumnKind column, int slot)
{
    if (column == ColumnKind::Clipboard)
        return slot <= app.columns.lastClipSlot;
    return !app.edit.slot(column, slot).caption.isEmpty();
}

} // namespace tc
