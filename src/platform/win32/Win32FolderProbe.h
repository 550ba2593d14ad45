#pragma once
#include "platform/FolderProbe.h"

namespace tc {

// The drives and shares of Windows, asked through the Win32 file calls. A drive without its
// medium (an empty card reader) answers as missing, without the system's "insert a disk"
// box.
class Win32FolderProbe final : public FolderProbe {
public:
    bool exists(const QString& path) override;
    bool isFolder(const QString& path) override;
    // In clusters of the drive or share.
    std::optional<DiskBlocks> blocksOf(const QString& folder) override;
    // A drive's root (C:\) or a share's (\\server\share).
    bool isFileSystemRoot(const QString& folder) override;
    bool canCreateAndDelete(const QString& folder) override;
};

// True when a full path (either separator) names the root of a drive ("C:\", "d:/") or of
// a network share ("\\server\share", with or without the closing separator), also in the
// "\\?\" form.
[[nodiscard]] bool isDriveOrShareRoot(const QString& fullPath);

} // namespace tc
