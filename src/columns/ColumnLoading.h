#pragma once
#include "core/EditState.h"
#include "store/SelectionFiles.h"

#include <QString>
#include <initializer_list>

namespace tc {

struct App;

// Shows a clip's name and highlight in a slot from its companion file. A missing file, or
// one too short to hold a name, leaves the slot as it is.
void fillSlotFromThumb(SlotView& slot, const QString& thumbPath);
// Fills every slot of a palette column (0..2, or 4) from the store, without touching headers.
void fillPaletteSlots(const App& app, ColumnView& column, int palette);

// Reloads the column of a group view from the group selection file of its library: the
// group column (Right) or the palette column showing the second group (Centre).
void loadGroupView(App& app, Which which);
void loadGroupColumn(App& app); // the Right view
void loadSecondGroup(App& app); // the Centre view (two-groups mode)
// Reloads the palette column with the current palette, its header and colours.
void loadPaletteColumn(App& app);
void loadPalette4Column(App& app);
// Reloads the clipboard column and its last slot from the clip files in the ClipboardFolder.
void loadClipboardColumn(App& app);
// Reads the library selections of group views, shows their names and points their folders
// at those libraries.
void readLibrarySelections(App& app, std::initializer_list<Which> sides);
// Reads the selections and fills every column: at start and after a change of data folder.
void loadAllColumns(App& app);
// The index of the last clipboard slot, from the clip files in the ClipboardFolder.
qint16 findLastClipSlot(const QString& clipboardFolder);
// Copies the current names to the browsing panel and the column headers.
void refreshNamePanels(App& app);

} // namespace tc
