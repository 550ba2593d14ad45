/*
 * Runs a list of file steps on the store and, when they do not all succeed, reloads the affected
 * columns so they show what is on the disk, then tells the user. reloadColumn picks the loader for
 * each display column, and the choice for the palette column depends on two-groups mode.
 */
#include "columns/StoreChange.h"

#include "columns/ColumnLoading.h"
#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/EditState.h"
#include "platform/UserNotice.h"

namespace tc {
namespace {

void reloadColumn(App& app, ColumnKind column)
{
    switch (column) {
    case ColumnKind::Clipboard:
        loadClipboardColumn(app);
        break;
    case ColumnKind::Group:
        loadGroupColumn(app);
        break;
    case ColumnKind::Palette:
        // The palette column holds the second group in two-groups mode and a palette otherwise.
        if (app.edit.twoGroupsMode)
            loadSecondGroup(app);
        else
            loadPaletteColumn(app);
        break;
    case ColumnKind::Palette4:
        loadPalette4Column(app);
        break;
    case ColumnKind::None:
        break;
    }
}

} // namespace

void reportFailedChange(App& app, const StepsResult& result, std::initializer_list<ColumnKind> columns)
{
    // The columns are reloaded before any notice, so they match the disk even when no notice can
    // be shown.
    for (const ColumnKind column : columns)
        reloadColumn(app, column);
    if (!app.platform.notice)
        return;
    // unsynced means the moves were done but not flushed; otherwise failedFile names the clip that
    // stayed put.
    const QString what = result.unsynced
        ? QStringLiteral("The clips were moved, but the change could not be made safe on the disk in %1: "
                         "a power loss could still undo it.")
        : QStringLiteral("A clip could not be moved: %1 stays where it is.");
    app.platform.notice->message(applicationTitle(),
                                 what.arg(result.failedFile)
                                     + QStringLiteral("\nThe column shows the clips as they are on the disk."));
}

bool runStoreChange(App& app, const QList<FileStep>& steps, std::initializer_list<ColumnKind> columns)
{
    // The steps run against the DataFolder; the columns are left alone on success, as the caller
    // has already shown the change.
    const StepsResult result = runFileSteps(app.folders.data, steps);
    if (!result.done)
        reportFailedChange(app, result, columns);
    return result.done;
}

} // namespace tc
