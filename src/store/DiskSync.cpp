/*
 * Sends every sync through one optional process-wide watcher before the system flush, so a test
 * can record or cut short a change at each sync point.
 */
#include "store/DiskSync.h"

#include "store/DiskSyncCalls.h"

namespace tc {
namespace {

SyncWatch* g_watch = nullptr;

} // namespace

void setSyncWatch(SyncWatch* watch)
{
    g_watch = watch;
}

bool syncFile(int fd)
{
    if (g_watch)
        g_watch->beforeFileSync(fd);
    return flushFileToDisk(fd);
}

bool syncFile(QFile& file)
{
    return file.isOpen() && file.flush() && syncFile(file.handle());
}

// Opens the file only to flush it; on Windows, ExistingOnly keeps a missing path from being
// created.
bool syncFile(const QString& path)
{
#ifdef _WIN32
    // Windows flushes a file only through a handle that may write to it.
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::ExistingOnly;
#else
    const QIODevice::OpenMode mode = QIODevice::ReadOnly;
#endif
    QFile file(path);
    return file.open(mode) && syncFile(file);
}

bool syncFolder(const QString& folder)
{
    if (g_watch)
        g_watch->beforeFolderSync(folder);
    return flushFolderToDisk(folder);
}

} // namespace tc
