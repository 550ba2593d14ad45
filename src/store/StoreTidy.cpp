#include "store/StoreTidy.h"

#include "store/NameFiles.h"
#include "store/StoreFile.h"
#include "store/StorePaths.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace tc {

namespace {

// The files the program keeps in the application folder.
const char* const kAppFolderFiles[] = {"ClipZarn.ini", "Clips.dat", "Bulk.dat", "lnch.dat"};

// The folders below the data folder that the window shows at once.
QStringList shownDataFolders(const QString& dataFolder)
{
    return {dataFolder, clipboardFolderOf(dataFolder)};
}

void setMode(const QString& path, mode_t mode)
{
    ::chmod(QFile::encodeName(path).constData(), mode);
}

bool isOurs(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && info.st_uid == ::geteuid();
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
    if (isOurs(appFolder))
        setMode(appFolder, 0700);
    for (const char* name : kAppFolderFiles) {
        const QString file = QDir(appFolder).filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(file))
            setMode(file, 0600);
    }
    for (const QString& folder : shownDataFolders(dataFolder))
        setMode(folder, 0700);
}

void LibraryUpkeep::tidy(const QString& libraryFolder)
{
    if (tidied_.contains(libraryFolder) || !QFileInfo(libraryFolder).isDir())
        return;
    // Private before anything is written into it; leftovers gone before the migration writes
    // its own scratch file.
    setMode(libraryFolder, 0700);
    removeWriteLeftovers(libraryFolder);
    migrateGroupNameFile(libraryFolder);
    tidied_.insert(libraryFolder);
}

} // namespace tc
