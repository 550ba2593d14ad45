#include "platform/x11/LocalFolderProbe.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tc {

bool LocalFolderProbe::exists(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool LocalFolderProbe::isFolder(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<DiskBlocks> LocalFolderProbe::blocksOf(const QString& folder)
{
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return std::nullopt;
    return DiskBlocks{fs.f_bavail, fs.f_blocks};
}

bool LocalFolderProbe::isFileSystemRoot(const QString& folder)
{
    return QFileInfo(folder).canonicalFilePath() == QLatin1String("/");
}

bool LocalFolderProbe::canCreateAndDelete(const QString& folder)
{
    // A name of our own making: a file of the user's that happens to have a plain name such
    // as Test.txt must not be overwritten and deleted.
    QByteArray name = QFile::encodeName(folder) + "/.tamberclips-test-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    const bool written = ::write(fd, "t", 1) == 1;
    const bool closed = ::close(fd) == 0;
    const bool deleted = ::unlink(name.constData()) == 0;
    return written && closed && deleted;
}

} // namespace tc
