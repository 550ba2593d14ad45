#include "platform/ScratchFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tc {

int openScratchFile(const QString& folder)
{
    // A file with no name: the kernel removes it with its last descriptor.
    const QByteArray name = QFile::encodeName(folder);
    int fd = ::open(name.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    // File systems without unnamed files: create, then unlink at once.
    QByteArray path = name + "/block-XXXXXX";
    fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(path.constData());
    return fd;
}

bool appendToScratchFile(int fd, QByteArrayView bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

qint64 readScratchFile(int fd, char* into, qint64 size, qint64 offset)
{
    ssize_t got = 0;
    do
        got = ::pread(fd, into, size_t(size), off_t(offset));
    while (got < 0 && errno == EINTR);
    return got;
}

void closeScratchFile(int fd)
{
    ::close(fd);
}

} // namespace tc
