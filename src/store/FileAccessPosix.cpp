/*
 * Answers the store's file-system questions with POSIX calls on the locally encoded path, and sets
 * owner-only modes.
 */
#include "store/FileAccess.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace tc {

bool entryExists(const QString& path)
{
    struct stat info {};
    // lstat does not follow links, so a dangling link still counts as existing.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool isWritableFolder(const QString& path)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    // stat follows links, and making files in a folder needs both write and search permission.
    return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(name.constData(), W_OK | X_OK) == 0;
}

void keepFilePrivate(const QString& path)
{
    ::chmod(QFile::encodeName(path).constData(), 0600);
}

void keepFolderPrivate(const QString& path)
{
    ::chmod(QFile::encodeName(path).constData(), 0700);
}

void keepOwnFolderPrivate(const QString& path)
{
    struct stat info {};
    // The mode is changed only when the folder's owner is the effective user; a failed stat leaves
    // it alone.
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && info.st_uid == ::geteuid())
        keepFolderPrivate(path);
}

} // namespace tc
