#pragma once
#include "platform/FolderProbe.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace tc {

// Real folders (a test's temporary ones) on a file system whose size and media a test sets:
// a full disk, a read-only one, a folder that counts as the root, a mount point.
class SimFolderProbe final : public FolderProbe {
public:
    bool exists(const QString& path) override { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }
    bool isFolder(const QString& path) override { return QDir(path).exists(); }
    std::optional<DiskBlocks> blocksOf(const QString& folder) override
    {
        return ownFileSystems.value(QDir::cleanPath(folder), blocks);
    }
    bool isFileSystemRoot(const QString& folder) override { return roots.contains(QDir::cleanPath(folder)); }
    bool canCreateAndDelete(const QString& folder) override
    {
        ++writeTests;
        return !readOnly.contains(QDir::cleanPath(folder));
    }

    std::optional<DiskBlocks> blocks = DiskBlocks{1'000'000, 2'000'000};
    QHash<QString, std::optional<DiskBlocks>> ownFileSystems; // mount points (cleaned) and their sizes
    QSet<QString> readOnly; // folders, cleaned
    QSet<QString> roots{QStringLiteral("/")};
    int writeTests = 0;
};

} // namespace tc
