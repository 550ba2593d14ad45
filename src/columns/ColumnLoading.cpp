/*
 * Loads the display columns from the store. Each loader first empties its column through
 * emptyForReload and then fills the slots from the clips' companion files through
 * fillSlotFromThumb. Group views first read their group from the library folder's selection file.
 * The palette column also sets its header and colours from the settings. The clipboard column
 * first works out how many slots hold clips from the Clip*.img files. loadAllColumns reads the
 * library selections before any column is filled, so the group folders already point at the chosen
 * libraries.
 */
#include "columns/ColumnLoading.h"

#include "columns/NameLabels.h"
#include "columns/SlotHighlighting.h"
#include "core/App.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "store/ClipThumbFile.h"
#include "store/SettingsRecord.h"
#include "store/StoreFile.h"

#include <QDir>
#include <algorithm>

namespace tc {
namespace {

// Frame and header background of one palette; row n of kPaletteColours belongs to palette n, which
// the header shows as "Palette n+1".
struct PaletteColours {
    Colour frame;
    Colour header;
};
constexpr PaletteColours kPaletteColours[3] = {
    {rgb(255, 128, 128), rgb(255, 192, 192)},
    {rgb(128, 255, 128), rgb(192, 255, 192)},
    {rgb(255, 255, 128), rgb(255, 255, 192)},
};

// Empties a column before it is filled again; a highlight in it no longer names a clip.
void emptyForReload(App& app, ColumnKind kind)
{
    // A highlight left naming this column would restore a stale background onto a slot of the new
    // contents.
    app.edit.emptyColumn(kind);
    if (app.columns.slotHighlight.kind == kind)
        app.columns.slotHighlight.kind = ColumnKind::None;
}

void fillGroupSlots(ColumnView& column, const GroupView& view)
{
    for (int n = 0; n < kSlotsPerColumn; ++n)
        fillSlotFromThumb(column.slotViews[size_t(n)], view.clipPaths(n).thumbFile);
}

// The leading decimal digits of `text`, as a number (0 when there are none).
int leadingNumber(QStringView text)
{
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        // The cap keeps value * 10 from overflowing int on a long run of digits; "12a" gives 12.
        value = std::min(value * 10 + c.digitValue(), 1000000);
    }
    return value;
}

} // namespace

void fillSlotFromThumb(SlotView& slot, const QString& thumbPath)
{
    const auto trailer = readClipTrailer(thumbPath);
    if (!trailer)
        return;
    slot.caption = QString::fromUtf8(trailer->name);
    // Only a highlight colour replaces the background; any other stored colour leaves the emptied
    // slot's own background.
    if (isHighlightColour(trailer->colour))
        slot.back = Colour(trailer->colour);
}

void fillPaletteSlots(const App& app, ColumnView& column, int palette)
{
    for (int n = 0; n < kSlotsPerColumn; ++n)
        fillSlotFromThumb(column.slotViews[size_t(n)], paletteClipPaths(app.folders.clipboard, palette, n).thumbFile);
}

void loadGroupView(App& app, Which which)
{
    const ColumnKind kind = groupViewColumn(which);
    GroupView& view = app.groupView(which);
    // Order matters: the folder must exist before its selection file is read, and the group index
    // must be known before the group name record is looked up by it.
    emptyForReload(app, kind);
    createFolder(view.folder);
    view.group = readGroupSelection(view.folder, which);
    readGroupName(app, which);
    fillGroupSlots(app.edit.column(kind), view);
}

void loadGroupColumn(App& app)
{
    loadGroupView(app, Which::Right);
}

void loadSecondGroup(App& app)
{
    loadGroupView(app, Which::Centre);
}

void loadPaletteColumn(App& app)
{
    emptyForReload(app, ColumnKind::Palette);
    ColumnView& column = app.edit.column(ColumnKind::Palette);
    const int palette = app.settings.currentPalette;
    column.header.bold = false;
    column.header.italic = false;
    // Only the value 1 colours the column; otherwise the header turns white and the frame is left
    // as it was.
    if (app.settings.colouredColumns == 1) {
        column.frame = kPaletteColours[palette].frame;
        column.header.back = kPaletteColours[palette].header;
    } else {
        column.header.back = kWhite;
    }
    // The caption counts from one: palette 0 shows as "Palette 1".
    column.header.caption = QStringLiteral("Palette %1").arg(palette + 1);
    fillPaletteSlots(app, column, palette);
}

void loadPalette4Column(App& app)
{
    emptyForReload(app, ColumnKind::Palette4);
    fillPaletteSlots(app, app.edit.column(ColumnKind::Palette4), kPalette4);
}

qint16 findLastClipSlot(const QString& clipboardFolder)
{
    const QStringList names = QDir(clipboardFolder).entryList({QStringLiteral("Clip*.img")}, QDir::Files);
    int highest = 0;
    for (const QString& name : names) {
        const int dot = name.indexOf('.');
        // "Clip12.img" has its dot at 6, so mid(4, 2) yields "12".
        highest = std::max(highest, leadingNumber(QStringView(name).mid(4, dot - 4)));
    }
    // With Clip0, Clip1 and Clip7 there are three files, so last starts at 2; highest is 7, so the
    // result is 7. With no files the result is -1, which loadClipboardColumn reads as an empty
    // column and dragKindFrom treats as nothing to drag.
    int last = int(names.size()) - 1;
    if (highest > 0 && highest > last)
        last = highest;
    // The result is capped to the last slot a column has.
    return qint16(std::min(last, kSlotsPerColumn - 1));
}

void readLibrarySelections(App& app, std::initializer_list<Which> sides)
{
    for (const Which side : sides)
        app.groupView(side).library = readLibrarySelection(app.folders.data, side);
    // Reading a name can move the DataFolder; the folders follow it.
    for (const Which side : sides)
        readLibraryName(app, side);
    // setLibrary runs only after every name is read, so both views build their folders from the
    // DataFolder as it stands after any fallback.
    for (const Which side : sides) {
        GroupView& view = app.groupView(side);
        view.setLibrary(app.folders.data, view.library, app.libraryUpkeep);
    }
}

void loadAllColumns(App& app)
{
    readLibrarySelections(app, {Which::Right, Which::Centre});
    loadPaletteColumn(app);
    loadPalette4Column(app);

    loadClipboardColumn(app);
    loadGroupColumn(app);
}

void loadClipboardColumn(App& app)
{
    emptyForReload(app, ColumnKind::Clipboard);
    app.columns.lastClipSlot = findLastClipSlot(app.folders.clipboard);
    ColumnView& clipboard = app.edit.column(ColumnKind::Clipboard);
    // Slots past lastClipSlot are not touched; emptyForReload has already cleared them.
    for (int n = 0; n <= app.columns.lastClipSlot; ++n) {
        const QString thumb = clipboardClipPaths(app.folders.clipboard, n).thumbFile;
        QFile file; // a missing companion file is created empty, as the store always does
        openStoreFile(file, thumb);
        file.close();
        fillSlotFromThumb(clipboard.slotViews[size_t(n)], thumb);
    }
}

void refreshNamePanels(App& app)
{
    EditState& e = app.edit;
    const GroupView& shown = app.groupView(controlledSide(e));
    e.showGroupName = shown.groupName;
    e.showLibName = shown.libName;
    QString folder = shown.folder;
    // The trailing slash is dropped before the last 10 characters are taken, so ".../Lib3/" shows
    // as its tail without the slash.
    if (folder.endsWith('/'))
        folder.chop(1);
    e.showFolder = folder.right(10);
    e.column(ColumnKind::Group).header = app.groupView(Which::Right).groupName;
    // Outside two-groups mode the palette header keeps the palette caption that loadPaletteColumn
    // set.
    if (e.twoGroupsMode)
        e.column(ColumnKind::Palette).header = app.groupView(Which::Centre).groupName;
}

} // namespace tc
