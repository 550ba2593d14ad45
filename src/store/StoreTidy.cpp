#include "store/StoreTidy.h"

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

// The store's folders below the data folder that exist.
QStringList dataFolders(const QString& dataFolder)
{
    QStringList folders{dataFolder, clipboardFolderOf(dataFolder)};
    for (int library = 0; library < kLibraries; ++library) {
        const QString folder = libraryFolderOf(dataFolder, library);
        if (QFileInfo(folder).isDir())
            folders.append(folder);
    }
    return folders;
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
    for (const QString& folder : dataFolders(dataFolder))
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
    for (const QString& folder : dataFolders(dataFolder))
        setMode(folder, 0700);
}

} // namespace tc
