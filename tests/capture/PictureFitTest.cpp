/*
 * Checks the thumbnail box size in twips for each screen setting, and how fitPictureInBox scales a
 * picture down to fit a container and centres it there.
 */
#include "capture/PictureFit.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(ThumbnailBoxTwips, DependsOnTheScreenSetting)
{
    // Only a setting of 15 twips per pixel gets the larger box; 12 and 20 share the smaller one.
    EXPECT_EQ(thumbnailBoxTwips(15), QSize(4556, 4631));
    EXPECT_EQ(thumbnailBoxTwips(12), QSize(3645, 3705));
    EXPECT_EQ(thumbnailBoxTwips(20), QSize(3645, 3705));
}

TEST(FitPictureInBox, ShrinksByWidthThenHeightAndCentres)
{
    const QSize thumbBox = thumbnailBoxTwips(15);
    // Worked case: 2000 x 3000 in 1000 x 1000 first narrows to 1000 x 1500, then shortens to 666 x
    // 1000 with the fraction dropped, which leaves left = (1000 - 666) / 2 = 167. A picture
    // smaller than the box keeps its size and is only centred.
    const struct {
        const char* what;
        QSize picture;
        QSize container;
        PictureBox fitted;
    } cases[] = {
        {"200 x 100 px keeps its size", {3000, 1500}, thumbBox, {778, 1565, 3000, 1500}},
        {"1000 x 500 px", {15000, 7500}, thumbBox, {0, 1176, 4556, 2278}},
        {"exactly the box", {1000, 800}, {1000, 800}, {0, 0, 1000, 800}},
        {"wide and tall: width first, then height", {2000, 3000}, {1000, 1000}, {167, 0, 666, 1000}},
        {"tall only", {500, 2000}, {1000, 1000}, {375, 0, 250, 1000}},
        {"wide only", {4000, 100}, {1000, 1000}, {0, 487, 1000, 25}},
        {"large picture", {60000 * 15, 40000 * 15}, thumbBox, {0, 797, 4556, 3037}},
        {"empty container", {100, 100}, {0, 0}, {0, 0, 0, 0}},
        {"negative container", {100, 100}, {-5, -5}, {0, 0, 0, 0}},
        {"empty picture", {0, 0}, {10, 10}, {5, 5, 0, 0}},
    };
    for (const auto& c : cases) {
        const PictureBox box = fitPictureInBox(c.picture, c.container);
        EXPECT_EQ(box, c.fitted) << c.what << ": " << box.left << "," << box.top << " "
                                 << box.width << "x" << box.height;
    }
}

} // namespace
} // namespace tc
