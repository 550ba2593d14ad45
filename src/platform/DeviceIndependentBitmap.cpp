#include "platform/DeviceIndependentBitmap.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include <optional>

namespace tc {

namespace {

constexpr qsizetype kFileHeaderSize = 14;

// Bitmap info header fields. The old OS/2 core header (12 bytes) keeps narrower fields and a
// colour table of 3-byte entries.
constexpr quint32 kCoreHeaderSize = 12;
constexpr qsizetype kCoreBitCountField = 10;
constexpr qsizetype kBitCountField = 14;
constexpr qsizetype kCompressionField = 16;
constexpr qsizetype kColoursUsedField = 32;
constexpr quint32 kInfoHeaderSize = 40;
constexpr quint32 kBitFields = 3;
constexpr quint32 kAlphaBitFields = 6;

// Where the pixels start in the block: after the header, the colour masks that only a bare
// 40-byte header carries separately, and the colour table. Nothing when the header does not
// fit in the block.
std::optional<quint64> pixelOffset(const QByteArray& dib)
{
    if (dib.size() < qsizetype(kCoreHeaderSize))
        return std::nullopt;
    const auto headerSize = qFromLittleEndian<quint32>(dib.constData());
    if (headerSize == kCoreHeaderSize) {
        const auto bits = qFromLittleEndian<quint16>(dib.constData() + kCoreBitCountField);
        return kCoreHeaderSize + (bits <= 8 ? 3ull << bits : 0);
    }
    if (headerSize < kInfoHeaderSize || headerSize > quint64(dib.size()))
        return std::nullopt;
    const auto bits = qFromLittleEndian<quint16>(dib.constData() + kBitCountField);
    const auto compression = qFromLittleEndian<quint32>(dib.constData() + kCompressionField);
    const auto coloursUsed = qFromLittleEndian<quint32>(dib.constData() + kColoursUsedField);
    quint64 masks = 0;
    if (headerSize == kInfoHeaderSize && compression == kBitFields)
        masks = 12;
    else if (headerSize == kInfoHeaderSize && compression == kAlphaBitFields)
        masks = 16;
    const quint64 colours = coloursUsed != 0 ? coloursUsed : (bits <= 8 ? 1ull << bits : 0);
    return headerSize + masks + 4 * colours;
}

} // namespace

QByteArray dibFromImage(const QImage& image)
{
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !QImageWriter(&buffer, "bmp").write(image))
        return {};
    // In place: a copy without the header would cost the picture's size once more.
    file.remove(0, kFileHeaderSize);
    return file;
}

QImage imageFromDib(const QByteArray& dib)
{
    const std::optional<quint64> offset = pixelOffset(dib);
    if (!offset || *offset > quint64(dib.size()))
        return {};
    QByteArray file(kFileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(kFileHeaderSize + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(quint32(kFileHeaderSize + *offset), file.data() + 10);
    file.append(dib);
    return QImage::fromData(file, "BMP");
}

} // namespace tc
