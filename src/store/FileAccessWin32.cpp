#include "store/FileAccess.h"

#include <QDir>

#include <windows.h>

namespace tc {

namespace {

DWORD attributesOf(const QString& path)
{
    return ::GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str());
}

} // namespace

bool entryExists(const QString& path)
{
    // A symbolic link or junction answers for itself, wherever it leads.
    return attributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

bool isWritableFolder(const QString& path)
{
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // The read-only attribute means nothing on a folder, and the access list is only known by
    // trying: a file that is gone as soon as it is closed.
    const std::wstring probe = QDir::toNativeSeparators(QDir(path).filePath(QStringLiteral("tamberclips-write-probe.tmp")))
                                   .toStdWString();
    const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

// The user's own folders keep others out through the access list they pass on to what is made
// in them (the user, the system and the administrators): there is no mode to set.
void keepFilePrivate(const QString&) {}

void keepFolderPrivate(const QString&) {}

void keepOwnFolderPrivate(const QString&) {}

} // namespace tc
