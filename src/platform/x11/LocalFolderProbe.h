#pragma once
#include "platform/FolderProbe.h"

namespace tc {

// The local file systems, asked through POSIX.
class LocalFolderProbe final : public FolderProbe {
public:
    bool exists(const QString& path) override;
    bool isFolder(const QString& path) override;
    std::optional<DiskBlocks> blocksOf(const QString& folder) override;
    bool isFileSystemRoot(const QString& folder) override;
    bool canCreateAndDelete(const QString& folder) override;
};

} // namespace tc
