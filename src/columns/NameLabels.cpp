/*
 * Fills the library and group labels of a group view from their name files. Each label takes the
 * caption and highlight of the record at the view's library or group index. Reading the library
 * name can move the DataFolder and ClipboardFolder to the default under the AppFolder when
 * LibNames.dat cannot be used.
 */
#include "columns/NameLabels.h"

#include "core/App.h"
#include "core/GroupView.h"
#include "core/StorePreparation.h"
#include "store/NameFiles.h"
#include "store/SettingsRecord.h"
#include "store/StoreFile.h"
#include "store/StorePaths.h"

namespace tc {
namespace {

void showRecord(LabelView& label, const QByteArray& shownName, const NameRecord& record)
{
    label.caption = QString::fromUtf8(shownName);
    label.back = Colour(record.highlight.colour);
    label.bold = record.highlight.bold != 0;
    label.italic = record.highlight.italic != 0;
}

} // namespace

void readLibraryName(App& app, Which which)
{
    // The folder is created first, so the name file can be created in it.
    createFolder(app.folders.data);
    QString path = app.folders.data + kLibNamesFile;
    if (!ensureNameFile(path)) {
        // The clipboard column moves along, or every capture would be lost.
        const QString refused = app.folders.data;
        app.folders.data = defaultDataFolderOf(app.folders.app);
        app.folders.clipboard = clipboardFolderOf(app.folders.data);
        createFolder(app.folders.clipboard);
        path = app.folders.data + kLibNamesFile;
        ensureNameFile(path);
        // No notice is given when the refused folder already was the default one.
        if (app.folders.data != refused)
            tellDataFolderFallback(app, refused);
    }
    GroupView& view = app.groupView(which);
    const NameRecord record = readNameRecord(path, view.library);
    showRecord(view.libName, libraryLabelName(record), record);
}

void readGroupName(App& app, Which which)
{
    GroupView& view = app.groupView(which);
    createFolder(view.folder);
    // The group record is picked by view.group, so the group must have been read before this is
    // called.
    const NameRecord record = readNameRecord(view.folder + kGroupNamesFile, view.group);
    showRecord(view.groupName, groupLabelName(record), record);
}

} // namespace tc
