#include "platform/FormatBlock.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace tc {

namespace {

// A file with no name in the cache folder (never /tmp, which may live in memory): the kernel
// removes it with its last descriptor, crash or not.
int openScratchFile()
{
    const QByteArray folder = QFile::encodeName(FormatBlock::scratchFolder());
    if (!QDir().mkpath(QFile::decodeName(folder)))
        return -1;
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    // File systems without unnamed files: create, then unlink at once.
    QByteArray path = folder + "/block-XXXXXX";
    fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(path.constData());
    return fd;
}

bool writeAll(int fd, QByteArrayView bytes)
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

} // namespace

QString FormatBlock::scratchFolder()
{
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    const QString base = cache.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache") : QString::fromLocal8Bit(cache);
    return base + QStringLiteral("/tamberclips");
}

FormatBlock::~FormatBlock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool FormatBlock::spill()
{
    fd_ = openScratchFile();
    if (fd_ < 0 || !writeAll(fd_, memory_))
        return false;
    memory_ = QByteArray();
    return true;
}

bool FormatBlock::append(QByteArrayView bytes)
{
    if (fd_ < 0 && size_ + bytes.size() > kInMemoryBytes && !spill())
        return false;
    if (fd_ < 0)
        memory_.append(bytes);
    else if (!writeAll(fd_, bytes))
        return false;
    size_ += bytes.size();
    return true;
}

bool FormatBlock::stream(const std::function<bool(QByteArrayView)>& sink) const
{
    if (fd_ < 0) {
        // An empty block is one empty piece.
        qint64 offset = 0;
        do {
            const qint64 length = std::min(kPieceBytes, size_ - offset);
            if (!sink(QByteArrayView(memory_).sliced(offset, length)))
                return false;
            offset += length;
        } while (offset < size_);
        return true;
    }
    QByteArray piece(kPieceBytes, Qt::Uninitialized);
    for (qint64 offset = 0; offset < size_;) {
        const ssize_t got = ::pread(fd_, piece.data(), size_t(std::min(kPieceBytes, size_ - offset)), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || !sink(QByteArrayView(piece.constData(), got)))
            return false;
        offset += got;
    }
    return true;
}

std::optional<QByteArray> FormatBlock::bytes() const
{
    if (fd_ < 0)
        return memory_;
    QByteArray whole;
    whole.reserve(size_);
    if (!stream([&](QByteArrayView piece) { whole.append(piece); return true; }))
        return std::nullopt;
    return whole;
}

} // namespace tc
