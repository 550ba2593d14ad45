/*
 * Tests conversion between QImage and a device-independent bitmap block that starts with a 40-byte
 * info header and no file header. A picture sent through dibFromImage and back through
 * imageFromDib keeps its size and pixels. Hand-built blocks with a palette or colour masks are
 * read, and damaged blocks give a null image.
 */
#include "platform/DeviceIndependentBitmap.h"
#include "support/LittleEndian.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using test::le16;
using test::le32;

// A BITMAPINFOHEADER for a bottom-up picture without compression.
QByteArray infoHeader(qint32 width, qint32 height, quint16 bits, quint32 compression = 0, quint32 coloursUsed = 0)
{
    // Fields in order: header size, width, height, one plane, bits per pixel, compression, then
    // image size, two resolutions, colours used and important colours, all zero but colours used.
    return le32(40) + le32(quint32(width)) + le32(quint32(height)) + le16(1) + le16(bits) + le32(compression)
        + le32(0) + le32(0) + le32(0) + le32(coloursUsed) + le32(0);
}

TEST(DeviceIndependentBitmap, APictureComesBackFromItsBlock)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(2, 1, Qt::blue);

    const QByteArray dib = dibFromImage(picture);
    ASSERT_GE(dib.size(), 40);
    EXPECT_EQ(dib.left(12), le32(40) + le32(3) + le32(2)) << "an info header, no file header";
    const QImage back = imageFromDib(dib);
    ASSERT_EQ(back.size(), picture.size());
    // (1,0) checks a pixel left at the white fill as well as the two coloured ones.
    for (const QPoint p : {QPoint(0, 0), QPoint(2, 1), QPoint(1, 0)})
        EXPECT_EQ(back.pixelColor(p), picture.pixelColor(p)) << p.x() << "," << p.y();
    // An empty image gives an empty block.
    EXPECT_TRUE(dibFromImage(QImage()).isEmpty());
}

TEST(DeviceIndependentBitmap, ReadsPalettesAndColourMasks)
{
    // 2x1, 8 bits with a two-colour table (green, red); rows are padded to 4 bytes.
    const QByteArray indexed = infoHeader(2, 1, 8, 0, 2) + QByteArray::fromHex("00ff0000" "0000ff00") + QByteArray::fromHex("01000000");
    // 1x1, 32 bits with the masks after a 40-byte header.
    const QByteArray masked = infoHeader(1, 1, 32, 3) + le32(0xff0000) + le32(0xff00) + le32(0xff) + QByteArray::fromHex("ff000000");

    const QImage fromIndexed = imageFromDib(indexed);
    ASSERT_EQ(fromIndexed.size(), QSize(2, 1));
    EXPECT_EQ(fromIndexed.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(fromIndexed.pixelColor(1, 0), QColor(Qt::green));
    const QImage fromMasked = imageFromDib(masked);
    ASSERT_EQ(fromMasked.size(), QSize(1, 1));
    EXPECT_EQ(fromMasked.pixelColor(0, 0), QColor(Qt::blue));
}

TEST(DeviceIndependentBitmap, RefusesBrokenBlocks)
{
    // A valid 4x4 block for the cases to cut or alter; le32(x) + good.mid(4) replaces only the
    // header-size field.
    const QByteArray good = dibFromImage(QImage(4, 4, QImage::Format_RGB32));
    const struct {
        const char* what;
        QByteArray dib;
    } cases[] = {
        {"empty", {}},
        {"short header", good.left(11)},
        {"header larger than the block", le32(4000) + good.mid(4)},
        {"header smaller than an info header", le32(20) + good.mid(4)},
        {"colour table past the end", infoHeader(1, 1, 8, 0, 0x10000000) + QByteArray(4, '\0')},
        {"no pixels", good.left(40)},
        {"huge size", infoHeader(0x7fffffff, 0x7fffffff, 24) + QByteArray(16, '\0')},
    };
    // Each case, including a colour table of 0x10000000 entries behind four bytes and huge
    // dimensions with 16 bytes of pixels, must give a null image.
    for (const auto& c : cases)
        EXPECT_TRUE(imageFromDib(c.dib).isNull()) << c.what;
}

} // namespace
} // namespace tc
