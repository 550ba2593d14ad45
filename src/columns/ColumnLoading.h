#pragma once
#include "core/EditState.h"

#include <QString>

namespace tc {

struct App;

// Shows a clip's name and highlight in a slot from its companion file. A missing file, or
// one too short to hold a name, leaves the slot as it is.
void fillSlotFromThumb(SlotView& slot, const QString& thumbPath);
// Fills every slot of a palette column (0..2, or 4) from the store, without touching headers.
void fillPaletteSlots(const App& app, ColumnView& column, int palette);

// Reloads the group column from LastGroup.dat of the right-hand library.
void loadGroupColumn(App& app);
// Reloads the palette column with the second group (two-groups mode).
void loadSecondGroup(App& app);
// Reloads the palette column with the current palette, its header and colours.
void loadPaletteColumn(App& app);
void loadPalette4Column(App& app);
// Reloads the clipboard column and its last slot from the clip files in the ClipboardFolder.
void loadClipboardColumn(App& app);
// Reads the selections and fills every column: at start and after a change of data folder.
void loadAllColumns(App& app);
// The index of the last clipboard slot, from the clip files in the ClipboardFolder.
qint16 findLastClipSlot(const QString& clipboardFolder);
// Copies the current names to the browsing panel and the column headers.
void refreshNamePanels(App& app);

} // namespace tc
