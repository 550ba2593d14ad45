#pragma once
#include <QString>

namespace tc {

// The system's own calls behind DiskSync.h, one file for each system.

// The data and the size of the open file `fd` reach the disk.
[[nodiscard]] bool flushFileToDisk(int fd);
// The names in `folder` reach the disk.
[[nodiscard]] bool flushFolderToDisk(const QString& folder);

} // namespace tc
