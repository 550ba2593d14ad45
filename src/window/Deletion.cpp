#include "window/Deletion.h"

#include "columns/ColumnLoading.h"
#include "columns/DragStart.h"
#include "columns/GroupSelection.h"
#include "columns/GroupSync.h"
#include "columns/NameLabels.h"
#include "columns/SlotFiles.h"
#include "columns/StoreChange.h"
#include "core/App.h"
#include "core/BusyPointer.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "core/ModalDialogs.h"
#include "platform/Shell.h"
#include "store/ByteFields.h"
#include "store/NameFiles.h"
#include "store/StoreFile.h"

#include <QDir>
#include <array>
#include <optional>

namespace tc {
namespace {

constexpr qint16 kTransferStopAtRest = 100;

void emptySlot(App& app, ColumnKind column, int slot)
{
    SlotView& view = app.edit.slot(column, slot);
    view.caption.clear();
    view.back = kWhite;
    SlotHighlight& h = app.columns.slotHighlight;
    if (h.kind == column && h.slot == slot)
        h.savedBack = kWhite;
}

// Deletes clipboard slot `s` and moves the clips behind it up by one, as one change. When a
// file does not go the labels are read again from the files. True when the column is one
// clip shorter.
bool deleteClipboardClip(App& app, int s)
{
    const int last = app.columns.lastClipSlot;
    if (s < 0 || s > last)
        return false;
    const auto paths = [&app](int slot) { return clipboardClipPaths(app.folders.clipboard, slot); };
    QList<ClipMove> moves;
    for (int j = s; j < last; ++j)
        moves.append({paths(j + 1), paths(j)});
    const QList<FileStep> steps = moves.isEmpty() ? removeClipSteps(paths(s)) : moveClipsSteps(moves);
    if (!runStoreChange(app, steps, {ColumnKind::Clipboard}))
        return false;
    for (int j = s; j < last; ++j) {
        SlotView& view = app.edit.slot(ColumnKind::Clipboard, j);
        const SlotView& next = app.edit.slot(ColumnKind::Clipboard, j + 1);
        view.caption = next.caption;
        view.back = next.back;
        SlotHighlight& h = app.columns.slotHighlight;
        if (h.kind == ColumnKind::Clipboard && h.slot == j)
            h.savedBack = next.back;
    }
    emptySlot(app, ColumnKind::Clipboard, last);
    app.columns.lastClipSlot = qint16(last - 1);
    return true;
}

// Deletes one clip of a palette or a group view; its slot stays, empty. False (and the user
// told) when its files did not go.
bool deleteSlotClip(App& app, DragKind kind, int slot)
{
    // The palette column shows the second group exactly while its clips are dragged as such.
    const ColumnKind column = dragSourceColumn(kind);
    if (!runStoreChange(app, removeClipSteps(slotClipPaths(app, column, slot)), {column}))
        return false;
    emptySlot(app, column, slot);
    return true;
}

// Deletes the clips of a whole column, up to the first slot a transfer could not place or
// the first clip whose files do not go (told once, not once per slot).
void deleteColumn(App& app, DragKind kind)
{
    BusyPointer busy(app.edit);
    for (int i = 0; i < kSlotsPerColumn && i != app.columns.drag.transferStop; ++i) {
        if (kind == DragKind::ClipboardColumn) {
            if (app.columns.lastClipSlot < 0 || !deleteClipboardClip(app, 0))
                break;
        } else if (!deleteSlotClip(app, kind, i)) {
            break;
        }
    }
    app.columns.drag.transferStop = kTransferStopAtRest;
}

// Deletes every file of a library's folder and the folder; true when the folder is gone.
bool removeLibraryFolder(const QString& folder)
{
    QDir dir(folder);
    // One pass: a file that cannot be deleted must not keep us listing it for ever.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files)
        deleteStoreFile(dir.filePath(name));
    QDir().rmdir(folder);
    return !QDir(folder).exists();
}

// The first library whose name is not blank.
std::optional<int> firstNamedLibrary(const QString& libNamesPath)
{
    const QList<NameRecord> records = readAllNameRecords(libNamesPath);
    for (int j = 0; j < records.size(); ++j) {
        const QByteArray& name = records[j].name;
        const qsizetype nul = name.indexOf('\0');
        if (!rightTrimmed(nul < 0 ? name : name.left(nul)).isEmpty())
            return j;
    }
    return std::nullopt;
}

void showUntitled(LabelView& label)
{
    label.caption = QStringLiteral("Untitled");
    label.back = kWhite;
    label.bold = false;
    label.italic = false;
}

// Which of the two group views a library deletion concerns, by Which.
using ViewSet = std::array<bool, 2>;

void reloadViews(App& app, ViewSet views)
{
    for (const Which side : kBothSides)
        if (views[size_t(side)] && (side == Which::Right || app.edit.twoGroupsMode))
            loadGroupView(app, side);
}

// The group views that were on the deleted library move to library `library`.
void showLibrary(App& app, int library, ViewSet views)
{
    for (const Which side : kBothSides)
        if (views[size_t(side)])
            selectLibrary(app, side, library);
    app.saveSettings();
    reloadViews(app, views);
}

ColumnKind changedGroupView(DragKind kind)
{
    switch (kind) {
    case DragKind::GroupClip:
    case DragKind::GroupColumn:
    case DragKind::GroupLibrary:
        return ColumnKind::Group;
    case DragKind::SecondGroupClip:
    case DragKind::SecondGroupColumn:
    case DragKind::SecondGroupLibrary:
        return ColumnKind::Palette;
    default:
        return ColumnKind::None;
    }
}

} // namespace

void deleteLibrary(App& app, Which which)
{
    const GroupView& view = app.groupView(which);
    const int library = view.library;
    app.platform.shell->playAsteriskSound();
    if (!app.dialogs || !app.dialogs->confirmDeleteLibrary(view.libName.caption))
        return;
    BusyPointer busy(app.edit);

    // The other view shows the library too when it is on the same one.
    const bool shared = app.groupView(otherSide(which)).library == library;
    ViewSet shows{};
    for (const Which side : kBothSides)
        shows[size_t(side)] = side == which || shared;
    if (!removeLibraryFolder(libraryFolderOf(app.folders.data, library))) {
        // Some clips could not be deleted: the library stays, named, showing what is left.
        reloadViews(app, shows);
        return;
    }

    createFolder(app.folders.data);
    const QString libNames = app.folders.data + kLibNamesFile;
    const NameRecord blank = NameRecord::blank();
    // The folder is gone either way; a name left behind only misleads, so the user hears of it.
    if (!writeNameRecord(libNames, library, blank.name, blank.highlight))
        app.warnNotWritten(libNames);

    if (const std::optional<int> named = firstNamedLibrary(libNames)) {
        showLibrary(app, *named, shows);
        for (const Which side : kBothSides)
            readLibraryName(app, side);
    } else {
        showLibrary(app, 0, {true, true});
        for (const Which side : kBothSides)
            showUntitled(app.groupView(side).libName);
    }
    refreshNamePanels(app);
}

void deleteDragSource(App& app)
{
    hideTrash(app);
    const DragKind kind = app.columns.drag.kind;
    switch (kind) {
    case DragKind::ClipboardClip:
        deleteClipboardClip(app, app.columns.drag.slot);
        break;
    case DragKind::GroupClip:
    case DragKind::PaletteClip:
    case DragKind::SecondGroupClip:
    case DragKind::Palette4Clip:
        if (app.columns.drag.slot >= 0 && app.columns.drag.slot < kSlotsPerColumn)
            deleteSlotClip(app, kind, app.columns.drag.slot);
        break;
    case DragKind::ClipboardColumn:
    case DragKind::GroupColumn:
    case DragKind::PaletteColumn:
    case DragKind::SecondGroupColumn:
    case DragKind::Palette4Column:
        deleteColumn(app, kind);
        break;
    case DragKind::GroupLibrary:
        deleteLibrary(app, Which::Right);
        break;
    case DragKind::SecondGroupLibrary:
        deleteLibrary(app, Which::Centre);
        break;
    default:
        break;
    }
    syncGroupViews(app, changedGroupView(kind));
}

} // namespace tc
