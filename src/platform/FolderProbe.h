#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

namespace tc {

// The size of the file system that holds a folder, in its own blocks.
struct DiskBlocks {
    quint64 free = 0; // free for an ordinary user
    quint64 total = 0;
};

// What the program asks of the file system before it moves its clip store to a folder.
class FolderProbe {
public:
    virtual ~FolderProbe() = default;
    // Anything by that name, a link that leads nowhere included.
    virtual bool exists(const QString& path) = 0;
    // A folder, links followed.
    virtual bool isFolder(const QString& path) = 0;
    // Nothing when the file system cannot be asked.
    virtual std::optional<DiskBlocks> blocksOf(const QString& folder) = 0;
    // The root of the whole folder tree, where no store belongs.
    virtual bool isFileSystemRoot(const QString& folder) = 0;
    // Creates a file of its own in `folder` and deletes it again; false when either fails.
    virtual bool canCreateAndDelete(const QString& folder) = 0;
};

} // namespace tc
