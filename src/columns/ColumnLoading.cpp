#include "columns/ColumnLoading.h"

#include "columns/NameLabels.h"
#include "columns/SlotHighlighting.h"
#include "core/App.h"
#include "store/ClipThumbFile.h"
#include "store/StoreFile.h"

#include <QDir>
#include <algorithm>

namespace tc {
namespace {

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
    app.edit.emptyColumn(kind);
    if (app.slotHighlight.kind == kind)
        app.slotHighlight.kind = ColumnKind::None;
}

void fillGroupSlots(ColumnView& column, const QString& libraryFolder, int group)
{
    for (int n = 0; n < kSlotsPerColumn; ++n)
        fillSlotFromThumb(column.slotViews[size_t(n)], groupClipPaths(libraryFolder, group, n).thumbFile);
}

// The leading decimal digits of `text`, as a number (0 when there are none).
int leadingNumber(QStringView text)
{
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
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
    if (isHighlightColour(trailer->colour))
        slot.back = Colour(trailer->colour);
}

void fillPaletteSlots(const App& app, ColumnView& column, int palette)
{
    for (int n = 0; n < kSlotsPerColumn; ++n)
        fillSlotFromThumb(column.slotViews[size_t(n)], paletteClipPaths(app.folders.clipboard, palette, n).thumbFile);
}

namespace {

// One of the two group views: the group column (Right) or the palette column showing the
// second group (Centre).
void loadGroupView(App& app, Which which)
{
    const bool right = which == Which::Right;
    const ColumnKind kind = right ? ColumnKind::Group : ColumnKind::Palette;
    const QString& folder = right ? app.folders.library : app.folders.library2;
    qint16& group = right ? app.currentGroup : app.currentGroup2;
    emptyForReload(app, kind);
    createFolder(folder);
    group = readGroupSelection(folder, which);
    readGroupName(app, which);
    fillGroupSlots(app.edit.column(kind), folder, group);
}

} // namespace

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
    if (app.settings.colouredColumns == 1) {
        column.frame = kPaletteColours[palette].frame;
        column.header.back = kPaletteColours[palette].header;
    } else {
        column.header.back = kWhite;
    }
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
        highest = std::max(highest, leadingNumber(QStringView(name).mid(4, dot - 4)));
    }
    int last = int(names.size()) - 1;
    if (highest > 0 && highest > last)
        last = highest;
    return qint16(std::min(last, kSlotsPerColumn - 1));
}

void loadAllColumns(App& app)
{
    app.settings.library = readLibrarySelection(app.folders.data, Which::Right);
    app.settings.library2 = readLibrarySelection(app.folders.data, Which::Centre);
    readLibraryName(app, Which::Right);
    readLibraryName(app, Which::Centre);
    app.folders.library = libraryFolderOf(app.folders.data, app.settings.library);
    app.folders.library2 = libraryFolderOf(app.folders.data, app.settings.library2);
    loadPaletteColumn(app);
    loadPalette4Column(app);

    loadClipboardColumn(app);
    loadGroupColumn(app);
}

void loadClipboardColumn(App& app)
{
    emptyForReload(app, ColumnKind::Clipboard);
    app.lastClipSlot = findLastClipSlot(app.folders.clipboard);
    ColumnView& clipboard = app.edit.column(ColumnKind::Clipboard);
    for (int n = 0; n <= app.lastClipSlot; ++n) {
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
    const bool centre = e.controlColumn == 1;
    e.showGroupName = centre ? e.groupName2 : e.groupName;
    e.showLibName = centre ? e.libName2 : e.libName;
    QString folder = centre ? app.folders.library2 : app.folders.library;
    if (folder.endsWith('/'))
        folder.chop(1);
    e.showFolder = folder.right(10);
    e.column(ColumnKind::Group).header = e.groupName;
    if (e.twoGroupsMode)
        e.column(ColumnKind::Palette).header = e.groupName2;
}

} // namespace tc
