/*
 * Checks that makeThumbnail shrinks a picture to the thumbnail box, writes it as a JPEG file and
 * hands the scaled image back through an optional out pointer. It returns false and writes no file
 * when there is no picture or nowhere to write it.
 */
#include "capture/Thumbnail.h"

#include "platform/sim/RecordingNotice.h"
#include "support/ImageTestHelpers.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using test::closeTo;
using test::startsAsJpeg;

// Each test gets a fresh temporary folder and notice recorder, so files and shown notices do not
// carry over between tests.
class MakeThumbnailTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    RecordingNotice notice;
};

TEST_F(MakeThumbnailTest, ShrinksLargePicturesToTheBoxAndWritesAJpeg)
{
    // Settings 15 and 12 give the same pixel size for 1000 x 500, and a picture already inside the
    // box keeps its size.
    const struct {
        QSize picture;
        int twipsPerPixel;
        QSize thumbnail;
    } cases[] = {
        {{200, 100}, 15, {200, 100}},
        {{1000, 500}, 15, {304, 152}},
        {{1000, 500}, 12, {304, 152}},
        {{100, 2000}, 15, {15, 309}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " at "
                                        << c.twipsPerPixel);
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QImage thumbnail;

        EXPECT_TRUE(makeThumbnail(picture, c.twipsPerPixel, folder.file("Clip3.tmb"), notice, &thumbnail));

        EXPECT_EQ(thumbnail.size(), c.thumbnail);
        const QByteArray file = folder.read("Clip3.tmb");
        EXPECT_TRUE(startsAsJpeg(file));
        EXPECT_EQ(QImage::fromData(file, "jpeg").size(), c.thumbnail);
    }
    // None of the successful cases may show a notice.
    EXPECT_TRUE(notice.shown.isEmpty());
}

TEST_F(MakeThumbnailTest, PaintsTransparentPartsWhite)
{
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The left half stays transparent and the right half is opaque red, so the colour of each half
    // in the decoded JPEG shows how transparency was flattened.
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            picture.setPixel(x, y, qRgb(200, 0, 0));

    ASSERT_TRUE(makeThumbnail(picture, 15, folder.file("Clip0.tmb"), notice));

    const QImage back = QImage::fromData(folder.read("Clip0.tmb"), "jpeg");
    ASSERT_EQ(back.size(), QSize(40, 20));
    EXPECT_TRUE(closeTo(back.pixel(5, 10), Qt::white));
    EXPECT_TRUE(closeTo(back.pixel(35, 10), QColor(200, 0, 0)));
}

TEST_F(MakeThumbnailTest, WritesNothingWithoutAPictureOrAWritableFolder)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    EXPECT_FALSE(makeThumbnail(QImage(), 15, folder.file("Clip0.tmb"), notice));
    EXPECT_FALSE(makeThumbnail(picture, 15, folder.file("missing/Clip0.tmb"), notice));
    EXPECT_FALSE(folder.exists("Clip0.tmb"));
    EXPECT_TRUE(notice.shown.isEmpty());
}

} // namespace
} // namespace tc
