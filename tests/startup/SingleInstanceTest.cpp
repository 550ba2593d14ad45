/*
 * Tests the caption that marks a running copy and the search for one. captionAt builds the caption
 * for a fixed date at a chosen time. The tests check the caption's layout and the minute-before
 * rewrite, which keeps the length. They also check that findRunningInstance accepts a caption from
 * this minute or the previous one and brings that window to the front, and that the per-tick check
 * skips our own window.
 */
#include "startup/SingleInstance.h"

#include "core/ApplicationTitle.h"
#include "core/EditState.h"
#include "core/TargetWindows.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

const QString kTitle = applicationTitle();

QString captionAt(int hour, int minute)
{
    return instanceCaption(kTitle, QDateTime(QDate(2004, 1, 5), QTime(hour, minute)));
}

TEST(SingleInstance, CaptionIsTitleTenBlanksAndClock)
{
    // The hour is given on a 12-hour clock, so 15:07 appears as 3:07.
    EXPECT_EQ(captionAt(15, 7), QStringLiteral(" Tamber Clips          Monday  5th Jan 04   3:07"));
}

TEST(SingleInstance, MinuteBeforeCaption)
{
    struct Case {
        int hour, minute;
        QString expectedTime;
    };
    const Case cases[] = {
        {15, 7, "   3:06"},  {15, 10, "   3:09"}, {15, 0, "   2:59"}, {13, 0, "  12:59"}, // 1 o'clock -> 12
        {0, 0, "  11:59"},   {0, 15, "  00:14"},  {12, 0, "  11:59"}, {22, 0, "   9:59"},
        {23, 0, "  10:59"},
    };
    for (const Case& c : cases) {
        const QString before = minuteBeforeCaption(captionAt(c.hour, c.minute));
        EXPECT_TRUE(before.endsWith(c.expectedTime)) << c.hour << ":" << c.minute << " -> " << before.toStdString();
        // The rewritten caption must be exactly as long as the original, whatever the hour.
        EXPECT_EQ(before.size(), captionAt(c.hour, c.minute).size());
    }
}

TEST(SingleInstance, FindsACopyShowingThisMinuteOrTheOneBefore)
{
    for (int minutesOld : {0, 1}) {
        test::AppFixture f;
        f.clock.set(QDateTime(QDate(2004, 1, 5), QTime(14, 0)));
        const WindowId first = f.windows.addWindow(minutesOld == 0 ? captionAt(14, 0) : captionAt(13, 59));
        // Another window is put in front first, so the foreground check proves that finding the
        // copy activated it.
        f.windows.restoreAndActivate(f.windows.addWindow("other"));
        EXPECT_TRUE(findRunningInstance(f.app)) << minutesOld;
        EXPECT_EQ(f.windows.foregroundWindow(), first);
    }
}

TEST(SingleInstance, ACaptionTwoMinutesOldIsNoRunningCopy)
{
    test::AppFixture f;
    f.clock.set(QDateTime(QDate(2004, 1, 5), QTime(14, 0)));
    f.windows.addWindow(captionAt(13, 58));
    EXPECT_FALSE(findRunningInstance(f.app));
    // When no copy is found, our caption takes the current minute, and nothing is activated.
    EXPECT_EQ(f.app.edit.caption, captionAt(14, 0));
    EXPECT_TRUE(f.windows.activations().isEmpty());
}

TEST(SingleInstance, TickCheckIgnoresOurOwnWindowAndFindsAnother)
{
    test::AppFixture f;
    const QString caption = captionAt(15, 7);
    f.app.edit.caption = caption;
    f.app.targets.mainWindow = f.windows.addWindow(caption);
    // Only our own window carries the caption, so it is not taken for another copy, and the check
    // leaves its caption unchanged.
    EXPECT_FALSE(anotherInstanceHasOurCaption(f.app));
    EXPECT_EQ(f.windows.window(f.app.targets.mainWindow).caption, caption);

    f.windows.addWindow(caption);
    EXPECT_TRUE(anotherInstanceHasOurCaption(f.app));
    EXPECT_EQ(f.windows.window(f.app.targets.mainWindow).caption, caption);
}

} // namespace
} // namespace tc
