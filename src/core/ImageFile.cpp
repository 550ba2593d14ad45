#include "core/ImageFile.h"

#include "platform/UserNotice.h"
#include "store/ByteFields.h"
#include "store/StoreFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <climits>
#include <optional>

namespace tc {

namespace {

constexpr int kJpegQuality = 40;
const QString kConversionErrorTitle = QStringLiteral("Error encountered!");

// BITMAPFILEHEADER, then a BITMAPCOREHEADER (12 bytes) or a BITMAPINFOHEADER (40 or more).
constexpr qsizetype kFileHeaderSize = 14;
constexpr qsizetype kPixelOffsetField = 10;
constexpr qsizetype kCoreHeaderSize = 12;
constexpr qsizetype kInfoHeaderSize = 40;
constexpr quint32 kUncompressed = 0; // BI_RGB
constexpr quint32 kBitFields = 3;    // BI_BITFIELDS: uncompressed rows as well

struct BitmapHeader {
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    quint32 compression = kUncompressed;
    qint64 pixelOffset = 0;

    bool rowsUncompressed() const
    {
        return compression == kUncompressed || compression == kBitFields;
    }
    qint64 pixelBytes() const { return (width * bitsPerPixel + 31) / 32 * 4 * height; }
};

std::optional<BitmapHeader> readBitmapHeader(QFile& file)
{
    const QByteArray bytes = file.read(kFileHeaderSize + kInfoHeaderSize);
    if (!bytes.startsWith("BM"))
        return std::nullopt;
    constexpr qsizetype info = kFileHeaderSize;
    const std::optional<qint32> infoSize = getI32(bytes, info);
    const std::optional<qint32> pixelOffset = getI32(bytes, kPixelOffsetField);
    if (!infoSize || !pixelOffset)
        return std::nullopt;
    BitmapHeader header;
    header.pixelOffset = quint32(*pixelOffset);
    if (*infoSize == kCoreHeaderSize) {
        const std::optional<qint16> width = getI16(bytes, info + 4);
        const std::optional<qint16> height = getI16(bytes, info + 6);
        const std::optional<qint16> bits = getI16(bytes, info + 10);
        if (!width || !height || !bits)
            return std::nullopt;
        header.width = quint16(*width);
        header.height = quint16(*height);
        header.bitsPerPixel = quint16(*bits);
    } else if (*infoSize >= kInfoHeaderSize && bytes.size() >= info + kInfoHeaderSize) {
        const std::optional<qint32> width = getI32(bytes, info + 4);
        const std::optional<qint32> height = getI32(bytes, info + 8);
        const std::optional<qint16> bits = getI16(bytes, info + 14);
        const std::optional<qint32> compression = getI32(bytes, info + 16);
        if (!width || !height || !bits || !compression)
            return std::nullopt;
        header.width = *width;
        header.height = std::abs(qint64(*height)); // negative: top-down rows
        header.bitsPerPixel = quint16(*bits);
        header.compression = quint32(*compression);
    } else {
        return std::nullopt;
    }
    if (header.width <= 0 || header.height <= 0)
        return std::nullopt;
    return header;
}

// Decoding may take four bytes a pixel; a header asking for more than the image reader may
// allocate is refused before any pixel is read.
bool fitsInMemory(const BitmapHeader& header)
{
    const qint64 limitMegabytes = QImageReader::allocationLimit();
    const qint64 limit = limitMegabytes > 0 ? limitMegabytes * 1024 * 1024 : INT_MAX;
    return header.width * header.height <= std::min<qint64>(limit, INT_MAX) / 4;
}

// The image reader fills missing rows with whatever memory held: a bitmap cut short is a
// bitmap that cannot be loaded.
bool holdsAllPixels(const BitmapHeader& header, qint64 fileSize)
{
    return !header.rowsUncompressed() || header.pixelOffset + header.pixelBytes() <= fileSize;
}

// JPEG takes 8-bit grey or colour, and a bitmap's fourth byte is never alpha to us.
QImage asJpegSource(const QImage& image)
{
    if (image.depth() == 1)
        return image.convertToFormat(QImage::Format_Indexed8);
    if (image.depth() > 15)
        return image.convertToFormat(QImage::Format_RGB888);
    return image;
}

} // namespace

bool writeImageFile(const QString& path, const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image) && writeWholeFile(path, bytes);
}

bool bmpFileToJpeg(const QString& source, const QString& target, UserNotice& notice)
{
    const auto fail = [&notice](const QString& text) {
        notice.message(kConversionErrorTitle, text);
        return false;
    };
    if (!QImageWriter::supportedImageFormats().contains("jpeg"))
        return fail(QStringLiteral("The JPEG image plugin is missing."));

    QFile file(source);
    const auto header =
        file.open(QIODevice::ReadOnly) ? readBitmapHeader(file) : std::nullopt;
    if (!header)
        return fail(QStringLiteral("Cannot find file"));
    if (!fitsInMemory(*header))
        return fail(QStringLiteral("Not enough memory"));
    QImage image;
    if (holdsAllPixels(*header, file.size())) {
        file.seek(0);
        QImageReader reader(&file, "bmp");
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
    }
    if (image.isNull())
        return fail(QStringLiteral("Cannot load file"));
    file.close();
    // A failed encoding or write is not the user's concern: the bitmap simply stays.
    return writeImageFile(target, asJpegSource(image), "jpeg", kJpegQuality);
}

} // namespace tc
