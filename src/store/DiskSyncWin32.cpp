#include "store/DiskSyncCalls.h"

#include <QFileInfo>

#include <io.h>

namespace tc {

bool flushFileToDisk(int fd)
{
    // FlushFileBuffers on the file's handle.
    return ::_commit(fd) == 0;
}

bool flushFolderToDisk(const QString& folder)
{
    // Nothing to flush: NTFS logs a folder's names in its own journal, and Windows has no call
    // that flushes a folder. The store's renames are made with MOVEFILE_WRITE_THROUGH, which
    // returns once the new name is on the disk. A folder that is gone has not kept them.
    return QFileInfo(folder).isDir();
}

} // namespace tc
