#include "store/SearchFolder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tc {

SearchFolder::SearchFolder() : fd_(AT_FDCWD) {}

SearchFolder::SearchFolder(const QString& path)
    : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

SearchFolder::~SearchFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool SearchFolder::isOpen() const
{
    return fd_ >= 0 || fd_ == AT_FDCWD;
}

bool SearchFolder::readWhole(const QByteArray& name, qint64 minSize, qint64 maxSize, QByteArray& bytes) const
{
    // Without O_NONBLOCK, opening a named pipe would wait for a writer that never comes; a
    // regular file reads the same either way.
    const int fd = ::openat(fd_, name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= minSize && info.st_size <= maxSize;
    if (whole) {
        bytes.resize(qsizetype(info.st_size));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        // A file cut short while it was read is passed over, like any unreadable one.
        whole = got == bytes.size();
    }
    ::close(fd);
    return whole;
}

} // namespace tc
