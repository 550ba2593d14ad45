#include "columns/NameLabels.h"

#include "core/App.h"
#include "store/NameFiles.h"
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
    createFolder(app.folders.data);
    QString path = app.folders.data + kLibNamesFile;
    if (!ensureNameFile(path)) {
        // The clipboard column moves along, or every capture would be lost.
        app.folders.data = app.folders.app + "Data/";
        app.folders.clipboard = clipboardFolderOf(app.folders.data);
        createFolder(app.folders.clipboard);
        path = app.folders.data + kLibNamesFile;
        ensureNameFile(path);
    }
    const int library = which == Which::Right ? app.settings.library : app.settings.library2;
    const NameRecord record = readNameRecord(path, library);
    showRecord(which == Which::Right ? app.edit.libName : app.edit.libName2, libraryLabelName(record), record);
}

void readGroupName(App& app, Which which)
{
    const QString& folder = which == Which::Right ? app.folders.library : app.folders.library2;
    createFolder(folder);
    const int group = which == Which::Right ? app.currentGroup : app.currentGroup2;
    const NameRecord record = readNameRecord(folder + kGroupNamesFile, group);
    showRecord(which == Which::Right ? app.edit.groupName : app.edit.groupName2, groupLabelName(record), record);
}

} // namespace tc
