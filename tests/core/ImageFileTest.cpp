/*
 * Checks bmpFileToJpeg, which reads a BMP file and writes a JPEG, on well-formed 1-bit and 32-bit
 * bitmaps, on damaged or missing files, and on many cut and scrambled ones. Bitmaps are either
 * saved through QImage or built byte by byte by bmpFile. Each result is checked by decoding the
 * JPEG and by the messages collected in a RecordingNotice: none on success, exactly one on
 * failure, with the source left as it was.
 */
#include "core/ImageFile.h"

#include "platform/sim/RecordingNotice.h"
#include "support/ImageTestHelpers.h"
#include "support/LittleEndian.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace tc {
namespace {

using test::closeTo;
using test::le16;
using test::le32;
using test::startsAsJpeg;

// A bottom-up BITMAPINFOHEADER bitmap; `pixels` is what follows the 54 header bytes.
QByteArray bmpFile(qint32 width, qint32 height, qint16 bitsPerPixel, const QByteArray& pixels)
{
    // 14 bytes of file header plus 40 bytes of BITMAPINFOHEADER; the pixel data starts right after
    // them.
    constexpr qint32 kHeadersSize = 14 + 40;
    // Fields in order: signature, whole file size, reserved, pixel offset, info-header size,
    // width, height, planes, bits per pixel, compression (0 for none), pixel data size, horizontal
    // and vertical resolution in pixels per metre, colours used, important colours.
    return "BM" + le32(kHeadersSize + qint32(pixels.size())) + le32(0) + le32(kHeadersSize)
           + le32(40) + le32(width) + le32(height) + le16(1) + le16(bitsPerPixel) + le32(0)
           + le32(qint32(pixels.size())) + le32(2835) + le32(2835) + le32(0) + le32(0) + pixels;
}

// Every pixel blue-green-red plus a fourth byte of 0, which must not be taken for alpha.
QByteArray bmp32(int width, int height, QColor colour)
{
    QByteArray pixels;
    // At 4 bytes per pixel every row is a multiple of 4 bytes, so no row padding is needed.
    for (int i = 0; i < width * height; ++i)
        pixels += QByteArray(1, char(colour.blue())) + char(colour.green()) + char(colour.red()) + '\0';
    return bmpFile(width, height, 32, pixels);
}

class BmpFileToJpegTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    RecordingNotice notice;
};

TEST_F(BmpFileToJpegTest, WidensOneBitPicturesAndConvertsInPlace)
{
    QImage mono(16, 8, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(1);
    // The left 8 columns become colour 0, black, and the right 8 stay colour 1, white.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            mono.setPixel(x, y, 0);
    ASSERT_TRUE(mono.save(folder.file("Clip0.tmb"), "bmp"));
    // Byte 28 is the low byte of the bits-per-pixel field: 14 bytes of file header plus offset 14
    // inside the info header.
    ASSERT_EQ(folder.read("Clip0.tmb").at(28), 1) << "the fixture must be a 1-bit bitmap";

    // Source and destination are the same file, so the bitmap is replaced by its JPEG.
    EXPECT_TRUE(bmpFileToJpeg(folder.file("Clip0.tmb"), folder.file("Clip0.tmb"), notice));

    const QByteArray jpeg = folder.read("Clip0.tmb");
    EXPECT_TRUE(startsAsJpeg(jpeg));
    const QImage back = QImage::fromData(jpeg, "jpeg");
    ASSERT_EQ(back.size(), QSize(16, 8));
    // JPEG is lossy, so pixels are compared with closeTo rather than exactly.
    EXPECT_TRUE(closeTo(back.pixel(2, 4), Qt::black));
    EXPECT_TRUE(closeTo(back.pixel(13, 4), Qt::white));
    EXPECT_TRUE(notice.shown.isEmpty());
}

TEST_F(BmpFileToJpegTest, ReadsThirtyTwoBitPicturesAsColourWithoutAlpha)
{
    const QColor colour(30, 120, 220);
    const QByteArray bmp = bmp32(8, 8, colour);
    folder.write("pic.bmp", bmp);

    EXPECT_TRUE(bmpFileToJpeg(folder.file("pic.bmp"), folder.file("OL1.jpg"), notice));

    // Converting into another file leaves the source bitmap unchanged byte for byte.
    EXPECT_EQ(folder.read("pic.bmp"), bmp);
    const QImage back = QImage::fromData(folder.read("OL1.jpg"), "jpeg");
    ASSERT_EQ(back.size(), QSize(8, 8));
    EXPECT_TRUE(closeTo(back.pixel(4, 4), colour)) << std::hex << back.pixel(4, 4);
    EXPECT_TRUE(notice.shown.isEmpty());
}

TEST_F(BmpFileToJpegTest, LeavesTheBitmapAndSaysWhatFailed)
{
    QByteArray randomBytes;
    // A fixed byte pattern, i * 37 + 11 wrapped into a char, makes the not-a-bitmap case the same
    // on every run.
    for (int i = 0; i < 300; ++i)
        randomBytes += char(i * 37 + 11);
    // The 100000 x 100000 case at 24 bits would need 300000 bytes per row times 100000 rows, 30
    // billion bytes, hence Not enough memory. The 64 x 64 bitmap cut to 200 bytes keeps its
    // 54-byte header but only 146 of its 16384 pixel bytes.
    const struct {
        const char* what;
        QByteArray file; // empty: no file at all
        const char* message;
    } cases[] = {
        {"missing", {}, "Cannot find file"},
        {"not a bitmap", randomBytes, "Cannot find file"},
        {"header only", QByteArray("BM") + le32(0), "Cannot find file"},
        {"negative width", bmpFile(-4, 4, 24, QByteArray(48, '\0')), "Cannot find file"},
        {"100000 x 100000 pixels", bmpFile(100000, 100000, 24, QByteArray(16, '\0')), "Not enough memory"},
        {"pixels cut short", bmp32(64, 64, Qt::red).left(200), "Cannot load file"},
        {"7 bits per pixel", bmpFile(2, 2, 7, QByteArray(8, '\0')), "Cannot load file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingNotice caseNotice;
        // &c - cases is the row's index, so each row uses its own file name, such as Thumb0.tmb.
        const QString path = folder.file(QString("Thumb%1.tmb").arg(&c - cases));
        if (!c.file.isEmpty())
            folder.write(QFileInfo(path).fileName(), c.file);

        EXPECT_FALSE(bmpFileToJpeg(path, path, caseNotice));

        // A failed conversion leaves the file as it was, or absent when there was none.
        EXPECT_EQ(QFileInfo::exists(path), !c.file.isEmpty());
        EXPECT_EQ(folder.read(QFileInfo(path).fileName()), c.file);
        ASSERT_EQ(caseNotice.shown.size(), 1);
        EXPECT_EQ(caseNotice.shown[0].title.toStdString(), "Error encountered!");
        EXPECT_EQ(caseNotice.shown[0].text.toStdString(), c.message);
    }
}

TEST_F(BmpFileToJpegTest, SurvivesCutAndScrambledFiles)
{
    const QByteArray bmp = bmp32(4, 3, Qt::green);
    // A fixed seed keeps the scrambled files the same on every run.
    QRandomGenerator random(8);
    for (int round = 0; round < 250; ++round) {
        // bmp32(4, 3) is 54 + 48 = 102 bytes. Rounds 0 to 101 try each prefix of it, and rounds
        // 102 to 249 try the whole file with three header bytes between offsets 2 and 53 replaced.
        QByteArray file = bmp.left(round % bmp.size());
        if (round >= bmp.size()) {
            file = bmp;
            for (int i = 0; i < 3; ++i)
                file[2 + random.bounded(52)] = char(random.bounded(256));
        }
        folder.write("x.bmp", file);
        RecordingNotice caseNotice;
        const bool converted = bmpFileToJpeg(folder.file("x.bmp"), folder.file("x.jpg"), caseNotice);
        // For any input, success and a notice never come together, and a JPEG exists exactly when
        // success is reported.
        EXPECT_EQ(caseNotice.shown.size(), converted ? 0 : 1) << file.toHex().constData();
        EXPECT_EQ(converted, startsAsJpeg(folder.read("x.jpg")));
        // The output is removed so a JPEG from one round cannot pass the next round's check.
        QFile::remove(folder.file("x.jpg"));
    }
}

} // namespace
} // namespace tc
