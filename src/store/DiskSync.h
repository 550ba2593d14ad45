#pragma once
#include <QFile>
#include <QString>

namespace tc {

// Makes what the store wrote survive a power loss, not only a crash of the program: the page
// cache reaches the disk in its own order, so a rename can land before the bytes it names.

// The bytes written to an open file, and its size, reach the disk. False when they could not.
[[nodiscard]] bool syncFile(int fd);
// The same for a QFile, its own buffer first.
[[nodiscard]] bool syncFile(QFile& file);
// The same for a file that is not open.
[[nodiscard]] bool syncFile(const QString& path);
// The names created, renamed or removed in `folder` reach the disk.
[[nodiscard]] bool syncFolder(const QString& folder);

// Sees every sync before it is made; a test uses it to record what would survive a power loss
// at that moment, and to cut a change short there.
class SyncWatch {
public:
    virtual ~SyncWatch() = default;
    virtual void beforeFileSync(int fd) = 0;
    virtual void beforeFolderSync(const QString& folder) = 0;
};
// Null for none (the default).
void setSyncWatch(SyncWatch* watch);

} // namespace tc
