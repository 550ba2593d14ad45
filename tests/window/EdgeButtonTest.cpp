/*
 * Checks the edge button. A watch tick reads the pointer, and when the pointer rests on a
 * switched-on screen edge away from the corners, the button record gets a rectangle in twips
 * centred on the pointer along that edge, and the watch pauses. An off tick drops the rectangle
 * once the pointer strays more than 100 twips from it. A separate switch decides whether the
 * one-second tick watches at all. The fixture turns all four edges on, and touch() moves the
 * simulated pointer and runs one watch tick. The last test drives the same record through the real
 * form.
 */
#include "window/EdgeButton.h"

#include "core/WindowFrame.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"
#include "views/mainwindow/EdgeForm.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tc {
namespace {

// 1280 x 1024 pixels at 15 twips per pixel: 19200 x 15360 twips. The button is 1056 x 336.
struct EdgeButtonTest : ::testing::Test {
    EdgeButtonTest()
    {
        SettingsRecord& s = f.app.settings;
        // Each edge setting is 1 for on and 0 for off, as the tests below switch them.
        s.edgeTop = s.edgeBottom = s.edgeLeft = s.edgeRight = 1;
    }
    void touch(QPoint pixels)
    {
        f.windows.setPointer(pixels);
        edgeWatchTick(f.app.frame.edgeButton, *f.app.platform.windows, f.app.settings);
    }
    test::AppFixture f;
};

TEST_F(EdgeButtonTest, TheButtonStandsAtTheTouchedEdgeCentredOnThePointerAndClearOfTheCorners)
{
    struct Case {
        QPoint pointer; // pixels
        std::optional<QPoint> buttonAt; // twips
    };
    // Worked at 15 twips per pixel: (640, 0) is 9600 twips across, so the 1056-wide button starts
    // at 9600 - 528 and sits flush on the top, while on the side edges it is centred vertically at
    // 7680 - 168. The corner margin is 1600 twips on top and bottom and 800 on the sides, so pixel
    // 106 (1590 twips) is too near and 107 (1605) is not, and on the right end 19200 - 1174 * 15 =
    // 1590.
    const Case cases[] = {
        {{640, 0}, QPoint(9600 - 528, 0)},
        {{640, 1023}, QPoint(9600 - 528, 15360 - 336)},
        {{0, 512}, QPoint(0, 7680 - 168)},
        {{1279, 512}, QPoint(19200 - 1056, 7680 - 168)},
        // 1600 twips from either end of the top and bottom edges, 800 of the others.
        {{106, 0}, std::nullopt},      // 1590 twips from the left end
        {{107, 0}, QPoint(1605 - 528, 0)},
        {{1174, 1023}, std::nullopt},  // 1590 from the right end
        {{1173, 1023}, QPoint(17595 - 528, 15024)},
        {{0, 53}, std::nullopt},       // 795 twips from the top
        {{0, 54}, QPoint(0, 810 - 168)},
        {{1279, 971}, std::nullopt},   // 795 from the bottom
        {{1279, 970}, QPoint(18144, 14550 - 168)},
        {{0, 0}, std::nullopt},
        {{1279, 1023}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Reset so each case starts with the watch on and no button, since a watch paused by the
        // previous touch would show nothing.
        f.app.frame.edgeButton = {};
        touch(c.pointer);
        EXPECT_EQ(f.app.frame.edgeButton.shownAt, c.buttonAt ? std::optional(QRect(*c.buttonAt, kEdgeButtonSize))
                                                       : std::nullopt)
            << c.pointer.x() << "," << c.pointer.y();
        EXPECT_FALSE(f.app.frame.edgeButton.watching) << "an edge touch pauses the watch";
    }
}

TEST_F(EdgeButtonTest, TheButtonIsCentredOnThePointerInTwipsAtOtherResolutions)
{
    // Ten twips per pixel here: the pointer's position scales differently while the button keeps
    // its 1056 x 336 twips.
    f.windows.setScreen({1600, 1200}, 10);
    touch({500, 0}); // x = 5000 twips
    EXPECT_EQ(f.app.frame.edgeButton.shownAt, QRect(5000 - 528, 0, 1056, 336));
}

TEST_F(EdgeButtonTest, OnlyEdgesSwitchedOnShowTheButtonButEveryTouchPausesTheWatch)
{
    SettingsRecord& s = f.app.settings;
    // Only the left edge stays on, yet touches of the other three edges still pause the watch.
    s.edgeTop = s.edgeBottom = s.edgeRight = 0;
    for (const QPoint edge : {QPoint(640, 0), QPoint(640, 1023), QPoint(1279, 512)}) {
        f.app.frame.edgeButton = {};
        touch(edge);
        EXPECT_FALSE(f.app.frame.edgeButton.shownAt);
        EXPECT_FALSE(f.app.frame.edgeButton.watching);
    }
    // With every edge off the pointer is not read at all, so the reset record's watch stays on.
    s.edgeLeft = 0;
    f.app.frame.edgeButton = {};
    touch({0, 512});
    EXPECT_FALSE(f.app.frame.edgeButton.shownAt);
    EXPECT_TRUE(f.app.frame.edgeButton.watching) << "with no edge switched on the pointer is not even asked";

    s.edgeLeft = 1;
    // A paused watch ignores even a real touch, and the test switches it back on by hand where the
    // one-second tick would.
    f.app.frame.edgeButton.watching = false;
    touch({0, 512});
    EXPECT_FALSE(f.app.frame.edgeButton.shownAt) << "paused until the one-second tick resumes the watch";
    f.app.frame.edgeButton.watching = true;
    touch({1, 512});
    EXPECT_FALSE(f.app.frame.edgeButton.shownAt) << "one pixel in from the edge is no touch";
    EXPECT_TRUE(f.app.frame.edgeButton.watching);
}

TEST_F(EdgeButtonTest, TheButtonStaysWhileThePointerIsWithin100TwipsOfIt)
{
    struct Case {
        QPoint pointer;
        bool stays;
    };
    // The button spans x 0 to 1056 and y 7512 to 7848 twips. Pixel 77 gives 1155, 99 past the
    // right side, and 78 gives 1170, 114 past, so the 100-twip margin keeps the first and drops
    // the second. Likewise 495 gives 7425, 87 above the top, and 494 gives 7410, 102 above, with
    // the bottom cases mirrored.
    const Case cases[] = {
        {{30, 512}, true},
        {{77, 512}, true},  // 1155: right side 1056 + 99
        {{78, 512}, false}, // 1170
        {{30, 495}, true},  // 7425: top 7512 - 87
        {{30, 494}, false}, // 7410
        {{30, 529}, true},  // 7935: bottom 7848 + 87
        {{30, 530}, false}, // 7950
    };
    for (const Case& c : cases) {
        f.app.frame.edgeButton.shownAt = QRect(0, 7512, 1056, 336); // as a touch at (0, 512) puts it
        f.windows.setPointer(c.pointer);
        edgeButtonOffTick(f.app.frame.edgeButton, *f.app.platform.windows);
        EXPECT_EQ(bool(f.app.frame.edgeButton.shownAt), c.stays) << c.pointer.x() << "," << c.pointer.y();
    }
}

TEST_F(EdgeButtonTest, TheOneSecondTickWatchesOnlyWhileAnotherProgramIsInFrontOrTheWindowIsMinimized)
{
    const WindowId ours = f.windows.addWindow("main", true);
    const WindowId other = f.windows.addWindow("editor");
    struct Case {
        WindowId foreground;
        bool minimized;
        bool watching;
    };
    // Foreground 0 is no window in front and counts like another program's window; the flag starts
    // opposite to the expected value so each case shows the switch setting it.
    const Case cases[] = {
        {ours, false, false}, {ours, true, true}, {other, false, true}, {0, false, true},
    };
    for (const Case& c : cases) {
        f.app.frame.edgeButton.watching = !c.watching;
        f.windows.setForeground(c.foreground);
        switchEdgeWatch(f.app.frame.edgeButton, *f.app.platform.windows, c.minimized);
        EXPECT_EQ(f.app.frame.edgeButton.watching, c.watching) << c.foreground << c.minimized;
    }
}

TEST_F(EdgeButtonTest, TheFormShowsTheButtonWhereTheWatchPutsItAndAClickBringsTheMainWindow)
{
    int mainWindowShown = 0;
    // The form shares the button record with the watch functions and takes the callback that
    // brings back the main window.
    EdgeForm form(f.app.frame.edgeButton, f.windows, f.app.settings, [&] { ++mainWindowShown; });
    f.windows.setPointer({0, 512});
    form.watchTick();
    ASSERT_TRUE(form.isVisible());
    // The twip rectangle (0, 7512, 1056, 336) in pixels at 15 twips each: 7512 / 15 = 500.8 gives
    // 500, 1056 / 15 gives 70 and 336 / 15 gives 22.
    EXPECT_EQ(form.geometry(), QRect(0, 500, 70, 22));
    EXPECT_EQ(form.findChild<QPushButton*>()->text(), "Clipboard");
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // (60, 510) is (900, 7650) twips, inside the button, so the off tick keeps the form up.
    f.windows.setPointer({60, 510});
    form.offTick();
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(form.findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(mainWindowShown, 1);

    // The first touch paused the watch, so it is switched back on before touching again.
    f.app.frame.edgeButton.watching = true;
    f.windows.setPointer({0, 512});
    form.watchTick();
    ASSERT_TRUE(form.isVisible());
    f.windows.setPointer({400, 400});
    // Leaving the button hides the form without calling the callback, so the count stays at one.
    form.offTick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(mainWindowShown, 1);
}

} // namespace
} // namespace tc
