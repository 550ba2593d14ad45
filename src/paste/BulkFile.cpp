#include "paste/BulkFile.h"

#include "store/ByteFields.h"
#include "store/StoreFile.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace tc {

namespace {

constexpr char kBulkFileName[] = "Bulk.dat";
constexpr qsizetype kFieldSize = 2;
// The most bytes any content of the file can take: three 16-bit fields and two texts at
// their longest. Bytes beyond are never read.
constexpr qsizetype kLargestContent = 3 * kFieldSize + 2 * kMaxSpacingBytes;


QByteArray lengthPrefixed(const QByteArray& text)
{
    QByteArray bytes(kFieldSize, '\0');
    putI16(bytes, 0, qint16(text.size()));
    return bytes + text;
}

QByteArray bulkFileBytes(const SpacingState& spacing)
{
    QByteArray strip(kFieldSize, '\0');
    putI16(strip, 0, spacing.strip);
    return lengthPrefixed(spacing.keys) + lengthPrefixed(spacing.display) + strip;
}

// The text whose 16-bit length stands at `offset`, moving `offset` past both; nothing when
// the length is negative or runs past the end of the bytes.
std::optional<QByteArray> takeText(const QByteArray& bytes, qsizetype& offset)
{
    const std::optional<qint16> length = getI16(bytes, offset);
    if (!length)
        return std::nullopt;
    offset += kFieldSize;
    if (*length < 0 || *length > bytes.size() - offset)
        return std::nullopt;
    const QByteArray text = bytes.mid(offset, *length);
    offset += *length;
    return text;
}

std::optional<SpacingState> parseBulkFile(const QByteArray& bytes)
{
    qsizetype offset = 0;
    const std::optional<QByteArray> keys = takeText(bytes, offset);
    if (!keys)
        return std::nullopt;
    const std::optional<QByteArray> display = takeText(bytes, offset);
    if (!display)
        return std::nullopt;
    // A strip field cut off by the end of the file means "off", like any value but 1.
    const std::optional<qint16> strip = getI16(bytes, offset);
    return SpacingState{*keys, *display, qint16(strip == 1 ? 1 : 0)};
}

// Writes over the start of a file in place, keeping its length.
bool overwriteStart(const QString& path, const QByteArray& bytes)
{
    QFile file;
    return openStoreFile(file, path) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

QString bulkFilePath(const QString& appFolder)
{
    return QDir(appFolder).filePath(QString::fromLatin1(kBulkFileName));
}

SpacingState loadBulkFile(const QString& appFolder)
{
    QByteArray stored;
    {
        QFile file;
        // A file we may not write still gives its keys.
        const QString path = bulkFilePath(appFolder);
        if (openStoreFile(file, path) || openStoreFileForReading(file, path))
            stored = file.read(kLargestContent);
    }
    if (stored.isEmpty()) {
        // A store we may only read still starts; a later save reports its failure.
        (void)saveBulkFile(appFolder, SpacingState{});
        return SpacingState{};
    }
    // A length that is negative or runs past the end of the file makes every field doubtful:
    // the defaults serve in memory, and the file stays as it is until the spacing dialog
    // writes it again.
    return parseBulkFile(stored).value_or(SpacingState{});
}

bool saveBulkFile(const QString& appFolder, const SpacingState& spacing)
{
    if (spacing.keys.size() > kMaxSpacingBytes || spacing.display.size() > kMaxSpacingBytes)
        return false;
    const QString path = bulkFilePath(appFolder);
    QByteArray bytes = bulkFileBytes(spacing);
    // The file is never shortened: bytes after the new content, left by a longer earlier one,
    // stay. They go into the replacement file along with the new start, so the result is
    // byte for byte an in-place rewrite, yet a crash or a full disk leaves the old file whole.
    QFile old;
    if (openStoreFileForReading(old, path) && old.size() > bytes.size()) {
        // No content of ours is that long, so the file is not worth holding in memory; it is
        // written over in place instead.
        if (old.size() > kLargestContent) {
            old.close();
            return overwriteStart(path, bytes);
        }
        old.seek(bytes.size());
        bytes += old.readAll();
    }
    old.close();
    return writeWholeFile(path, bytes);
}

} // namespace tc
