/*
 * Keeps one clipboard format's data as it is read: in memory while small, then in a scratch file
 * under the user's cache folder once an append would pass kInMemoryBytes. spill() moves what
 * memory holds into that file and frees it, and from then on every append goes to the file, with
 * size_ counting both. stream() hands the data out in pieces of at most kPieceBytes from wherever
 * it is held, and bytes() gathers those pieces into one array.
 */
#include "platform/FormatBlock.h"

#include "platform/ScratchFile.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace tc {

QString FormatBlock::scratchFolder()
{
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
#ifdef _WIN32
    // %LOCALAPPDATA%\cache, on the disk like the rest of the user's profile.
    const QString userCache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
#else
    const QString userCache = QDir::homePath() + QStringLiteral("/.cache");
#endif
    // A non-empty XDG_CACHE_HOME is used on both platforms; only an unset or empty one falls back
    // to the user cache.
    const QString base = cache.isEmpty() ? userCache : QString::fromLocal8Bit(cache);
    return base + QStringLiteral("/tamberclips");
}

FormatBlock::~FormatBlock()
{
    if (fd_ >= 0)
        closeScratchFile(fd_);
}

bool FormatBlock::spill()
{
    // In the cache folder, never /tmp, which may live in memory.
    const QString folder = scratchFolder();
    fd_ = QDir().mkpath(folder) ? openScratchFile(folder) : -1;
    if (fd_ < 0 || !appendToScratchFile(fd_, memory_))
        return false;
    memory_ = QByteArray();
    return true;
}

bool FormatBlock::append(QByteArrayView bytes)
{
    // Spilling happens before these bytes are added, so they go to the file; if the spill fails,
    // nothing is added and false is returned.
    if (fd_ < 0 && size_ + bytes.size() > kInMemoryBytes && !spill())
        return false;
    if (fd_ < 0)
        memory_.append(bytes);
    else if (!appendToScratchFile(fd_, bytes))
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
        // Each read names its offset, so the file's position does not matter; a short read
        // advances by what came, and none ends the stream with false.
        const qint64 got = readScratchFile(fd_, piece.data(), std::min(kPieceBytes, size_ - offset), offset);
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
