#include "capture/FileDrop.h"

#include <optional>

namespace tc {

namespace {

const QByteArray kCrLf("\r\n");

QByteArray joinLines(const QList<QByteArray>& lines)
{
    return lines.isEmpty() ? QByteArray(kNoFileList) : lines.join(kCrLf);
}

// Wide-character paths run together once the header and the zero high bytes are dropped;
// every further start of the first path's drive part begins a new line.
QByteArray stripWideBlock(const QByteArray& block)
{
    QByteArray text;
    for (const char c : block) {
        if (static_cast<unsigned char>(c) >= 32)
            text.append(c);
    }
    if (text.isEmpty())
        return kNoFileList;
    // A line break goes in front of every occurrence from the third byte on; the next search
    // starts one byte after the occurrence, so overlapping occurrences each get one too.
    const QByteArray drive = text.left(2);
    QByteArray lines;
    lines.reserve(text.size());
    qsizetype copied = 0;
    for (qsizetype found = text.indexOf(drive, 2); found >= 0;
         found = text.indexOf(drive, found + 1)) {
        lines.append(text.constData() + copied, found - copied).append(kCrLf);
        copied = found;
    }
    return lines.append(text.constData() + copied, text.size() - copied);
}

// 8-bit paths from the offset held in the block's first byte up to the closing pair of NULs.
QByteArray strip8BitBlock(const QByteArray& block)
{
    if (block.isEmpty())
        return kNoFileList;
    const qsizetype start = static_cast<unsigned char>(block[0]);
    if (start >= block.size())
        return kNoFileList;
    const qsizetype end = block.indexOf(QByteArray(2, '\0'), start);
    if (end <= start)
        return kNoFileList;
    QByteArray text = block.mid(start, end - start);
    text.replace('\0', kCrLf);
    return text;
}

QByteArray readDropFiles(const QByteArray& block)
{
    const std::optional<QList<QByteArray>> paths = hdropBlockPaths(block);
    return paths ? joinLines(*paths) : QByteArray(kNoFileList);
}

} // namespace

QByteArray stripFormat15(const QByteArray& hdropBlock, const QString& osCode)
{
    if (osCode == QLatin1String("XP"))
        return stripWideBlock(hdropBlock);
    if (osCode == QLatin1String("98"))
        return strip8BitBlock(hdropBlock);
    if (osCode == QLatin1String(kLinuxOsCode))
        return readDropFiles(hdropBlock);
    return kNoFileList;
}

} // namespace tc
