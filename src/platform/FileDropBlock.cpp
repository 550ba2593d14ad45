#include "platform/FileDropBlock.h"

#include <QUrl>
#include <QtEndian>

namespace tc {

namespace {

// DROPFILES: DWORD pFiles, POINT pt (two LONGs), BOOL fNC, BOOL fWide.
constexpr qsizetype kDropFilesHeaderSize = 20;
constexpr qsizetype kFilesOffsetField = 0;
constexpr qsizetype kWideField = 16;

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

} // namespace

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

std::optional<QList<QByteArray>> hdropBlockPaths(const QByteArray& block)
{
    if (block.size() < kDropFilesHeaderSize)
        return std::nullopt;
    const auto offset = qFromLittleEndian<quint32>(block.constData() + kFilesOffsetField);
    if (offset < kDropFilesHeaderSize || offset >= quint64(block.size()))
        return std::nullopt;
    if (qFromLittleEndian<quint32>(block.constData() + kWideField) != 0) {
        return readPathList<quint16>(block, offset, [](const char* p, qsizetype n) {
            QString path(n, Qt::Uninitialized);
            qFromLittleEndian<quint16>(p, n, path.data());
            return path.toUtf8();
        });
    }
    return readPathList<quint8>(block, offset,
                                [](const char* p, qsizetype n) { return QByteArray(p, n); });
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
