#include "store/DiskSyncCalls.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tc {
namespace {

// fsync(2) and fdatasync(2) may be interrupted by a signal.
bool untilDone(int (*sync)(int), int fd)
{
    int result = 0;
    do
        result = sync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace

bool flushFileToDisk(int fd)
{
    // The data and the size, not the times: enough to read the bytes back after a power loss.
    return untilDone(::fdatasync, fd);
}

bool flushFolderToDisk(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = untilDone(::fsync, fd);
    return ::close(fd) == 0 && synced;
}

} // namespace tc
