#include "store/StoreTidy.h"

#include "store/FileAccess.h"
#include "store/NameFiles.h"
#include "store/StoreFile.h"
#include "store/StorePaths.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace tc {

namespace {

// The files the program keeps in the application folder.
const char* const kAppFolderFiles[] = {"ClipZarn.ini", "Clips.dat", "Bulk.dat", "lnch.dat"};

// The folders below the data folder that the window shows at once.
QStringList shownDataFolders(const QString& dataFolder)
{
    return {dataFolder, clipboardFolderOf(dataFolder)};
}

} // namespace

void removeStoreWriteLeftovers(const QString& appFolder, const QString& dataFolder)
{
    removeWriteLeftovers(appFolder);
    for (const QString& folder : shownDataFolders(dataFolder))
        removeWriteLeftovers(folder);
}

void makeStorePrivate(const QString& appFolder, const QString& dataFolder)
{
    keepOwnFolderPrivate(appFolder);
    for (const char* name : kAppFolderFiles) {
        const QString file = QDir(appFolder).filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(file))
            keepFilePrivate(file);
    }
    for (const QString& folder : shownDataFolders(dataFolder))
        keepFolderPrivate(folder);
}

void LibraryUpkeep::tidy(const QString& libraryFolder)
{
    if (tidied_.contains(libraryFolder) || !QFileInfo(libraryFolder).isDir())
        return;
    // Private before anything is written into it; leftovers gone before the migration writes
    // its own scratch file.
    keepFolderPrivate(libraryFolder);
    removeWriteLeftovers(libraryFolder);
    migrateGroupNameFile(libraryFolder);
    tidied_.insert(libraryFolder);
}

} // namespace tc
