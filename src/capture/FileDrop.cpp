#include "capture/FileDrop.h"

#include "store/ByteFields.h"

#include <QUrl>
#include <QtEndian>

#include <optional>

namespace tc {

namespace {

const QByteArray kCrLf("\r\n");

// DROPFILES: DWORD pFiles, POINT pt (two LONGs), BOOL fNC, BOOL fWide.
constexpr qsizetype kDropFilesHeaderSize = 20;
constexpr qsizetype kFilesOffsetField = 0;
constexpr qsizetype kWideField = 16;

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

// Reads the NUL-terminated strings from `from` until the empty one that ends the list.
// Nothing when a string runs off the end of the block.
template <typename Unit, typename Convert>
std::optional<QList<QByteArray>> readPathList(const QByteArray& block, qsizetype from,
                                              Convert toUtf8)
{
    const qsizetype unitCount = (block.size() - from) / qsizetype(sizeof(Unit));
    const char* units = block.constData() + from;
    QList<QByteArray> paths;
    qsizetype start = 0;
    for (qsizetype i = 0; i < unitCount; ++i) {
        if (qFromLittleEndian<Unit>(units + i * sizeof(Unit)) != 0)
            continue;
        if (i == start)
            return paths;
        paths.append(toUtf8(units + start * sizeof(Unit), i - start));
        start = i + 1;
    }
    return std::nullopt;
}

QByteArray readDropFiles(const QByteArray& block)
{
    if (block.size() < kDropFilesHeaderSize)
        return kNoFileList;
    const auto offset = quint32(getI32(block, kFilesOffsetField));
    if (offset < kDropFilesHeaderSize || offset >= quint64(block.size()))
        return kNoFileList;
    const bool wide = getI32(block, kWideField) != 0;
    const auto paths =
        wide ? readPathList<quint16>(block, offset,
                                     [](const char* p, qsizetype n) {
                                         QString path(n, Qt::Uninitialized);
                                         qFromLittleEndian<quint16>(p, n, path.data());
                                         return path.toUtf8();
                                     })
             : readPathList<quint8>(block, offset, [](const char* p, qsizetype n) {
                   return QByteArray(p, n);
               });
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

QByteArray makeHdropBlock(const QStringList& paths)
{
    QByteArray block(kDropFilesHeaderSize, '\0');
    qToLittleEndian<quint32>(quint32(kDropFilesHeaderSize), block.data() + kFilesOffsetField);
    qToLittleEndian<quint32>(1, block.data() + kWideField);
    const auto appendUnit = [&block](char16_t unit) {
        char bytes[2];
        qToLittleEndian<quint16>(unit, bytes);
        block.append(bytes, 2);
    };
    for (const QString& path : paths) {
        for (const QChar c : path)
            appendUnit(c.unicode());
        appendUnit(0);
    }
    appendUnit(0);
    return block;
}

QStringList localPathsFromUriList(const QByteArray& uriList)
{
    QStringList paths;
    // Lines end in CR LF; a bare LF, which some programs send, is taken as well.
    for (const QByteArray& rawLine : uriList.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QUrl url = QUrl::fromEncoded(line);
        if (!url.isLocalFile())
            continue;
        // file://localhost/p is the local /p; any other host names a file elsewhere.
        if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            url.setHost(QString());
        else if (!url.host().isEmpty())
            continue;
        const QString path = url.toLocalFile();
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

} // namespace tc
