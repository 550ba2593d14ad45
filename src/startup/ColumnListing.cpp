#include "startup/ColumnListing.h"

#include "columns/ColumnLoading.h"
#include "startup/EscapedText.h"
#include "store/DataFolderChoice.h"
#include "store/SelectionFiles.h"
#include "store/SettingsRecord.h"
#include "store/StorePaths.h"

#include <QDir>
#include <QHash>

namespace tc {
namespace {

QString slotLine(int slot, const SlotView& view)
{
    const QString colour = QString::number(view.back, 16).toUpper().rightJustified(8, '0');
    return QStringLiteral("%1\t%2\t0x%3").arg(slot).arg(escapedControls(view.caption), colour);
}

// The lines of the slots whose companion files name a clip; every slot when `everySlot`.
QStringList slotLines(const QStringList& thumbFiles, bool everySlot)
{
    QStringList lines;
    for (int n = 0; n < int(thumbFiles.size()); ++n) {
        SlotView view;
        fillSlotFromThumb(view, thumbFiles[n]);
        if (everySlot || !view.caption.isEmpty())
            lines << slotLine(n, view);
    }
    return lines;
}

// A palette's companion files as the window would read them after the start's renames of old
// palette files, which a listing may not make: a file still under its old name is read there.
QStringList paletteThumbFiles(const QString& clipboardFolder, int palette)
{
    QHash<QString, QString> oldNames;
    for (const FileRename& rename : paletteFileRenames(clipboardFolder))
        oldNames.insert(rename.to, rename.from);
    const QDir folder(clipboardFolder);
    QStringList files;
    for (int n = 0; n < kSlotsPerColumn; ++n) {
        const QString name = QFileInfo(paletteClipPaths(clipboardFolder, palette, n).thumbFile).fileName();
        files << folder.filePath(oldNames.value(name, name));
    }
    return files;
}

} // namespace

QString listingFolderNote(const QString& appFolder)
{
    const SettingsRecord settings = readSettings(appFolder);
    return dataFolderFallbackText(dataFolderOf(appFolder, settings), dataFolderInUse(appFolder, settings));
}

std::optional<QStringList> listColumn(const QString& appFolder, const QString& column)
{
    const qsizetype index = kListableColumns.indexOf(column);
    if (index < 0)
        return std::nullopt;
    // Only reads: a running program may be changing the store at this moment, and a listing
    // must not create, convert or correct anything under it.
    const QString dataFolder = dataFolderInUse(appFolder, readSettings(appFolder));
    const QString clipboardFolder = clipboardFolderOf(dataFolder);
    QStringList thumbFiles;
    if (column == QLatin1String("clipboard")) {
        const int last = findLastClipSlot(clipboardFolder);
        for (int n = 0; n <= last; ++n)
            thumbFiles << clipboardClipPaths(clipboardFolder, n).thumbFile;
        return slotLines(thumbFiles, true);
    }
    if (column == QLatin1String("group")) {
        const QString library = libraryFolderOf(dataFolder, peekSelection(librarySelectionPath(dataFolder, Which::Right)));
        const int group = peekSelection(groupSelectionPath(library, Which::Right));
        for (int n = 0; n < kSlotsPerColumn; ++n)
            thumbFiles << groupClipPaths(library, group, n).thumbFile;
        return slotLines(thumbFiles, false);
    }
    return slotLines(paletteThumbFiles(clipboardFolder, column == QLatin1String("palette4") ? kPalette4 : int(index) - 1),
                     false);
}

} // namespace tc
