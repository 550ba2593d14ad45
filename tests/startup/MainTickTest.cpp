/*
 * Tests MainTick through a FakeHost that reports the main window's position in twips (empty while
 * minimized) and counts calls to end the program. The fixture fixes the clock, lets
 * findRunningInstance set the app's caption, and then registers a main window under that caption.
 * Each test calls tick() one or more times and then checks the app's state, the settings file
 * ClipZarn.ini, or the host.
 */
#include "startup/MainTick.h"

#include "core/EditState.h"
#include "core/KeyState.h"
#include "core/OnTopState.h"
#include "core/TargetWindows.h"
#include "core/WindowFrame.h"
#include "startup/SingleInstance.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

struct FakeHost : MainWindowHost {
    std::optional<QPoint> position;
    int ended = 0;
    // An empty optional stands for a minimized window; the tests reset it to simulate minimizing.
    std::optional<QPoint> normalPositionTwips() override { return position; }
    void endProgram() override { ++ended; }
};

struct MainTickTest : ::testing::Test {
    MainTickTest()
    {
        // A fixed time of 15:07 gives the caption a known clock, which the sixth-tick test
        // advances by a minute to reach 3:08.
        f.clock.set(QDateTime(QDate(2004, 1, 5), QTime(15, 7)));
        // This sets f.app.edit.caption, and the next line needs that caption, so the order
        // matters.
        findRunningInstance(f.app);
        // With our own window registered under the caption, a tick finds no other copy until a
        // test adds a second window with the same caption.
        f.app.targets.mainWindow = f.windows.addWindow(f.app.edit.caption);
    }
    test::AppFixture f;
    FakeHost host;
    // Members are built in declaration order, so f and host already exist when tick is bound to
    // them.
    MainTick tick{f.app, host};
};

TEST_F(MainTickTest, QuitRequestEndsTheProgramAtTheNextTick)
{
    tick.tick();
    EXPECT_EQ(host.ended, 0);
    f.app.quitRequested = true;
    tick.tick();
    EXPECT_EQ(host.ended, 1);
}

TEST_F(MainTickTest, EveryTickLetsAHeldCopyKeyThroughOnceMore)
{
    f.app.keys.copyKeyCount = 2;
    tick.tick();
    EXPECT_EQ(f.app.keys.copyKeyCount, 0);
}

TEST_F(MainTickTest, AMovedWindowIsSavedAtOnceAndAMinimizedOneIsNot)
{
    host.position = QPoint(1500, 3000);
    tick.tick();
    SettingsRecord stored = SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini"));
    EXPECT_EQ(stored.windowTop, 3000);
    EXPECT_EQ(stored.windowLeft, 1500);

    // Once minimized, a tick saves nothing: windowTop changes to 45 in memory, yet the file keeps
    // 3000.
    host.position.reset();
    f.app.settings.windowTop = 45;
    tick.tick();
    stored = SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini"));
    EXPECT_EQ(stored.windowTop, 3000);
}

TEST_F(MainTickTest, AFloatingColumnsPlaceIsRememberedForTheNextFloatAndNeverSaved)
{
    f.app.settings.windowTop = 45;
    f.app.settings.windowLeft = 60;
    // A nonzero onTop.column sends the reported position to the floating memory instead of
    // windowTop and windowLeft.
    f.app.onTop.column = 1;
    host.position = QPoint(16000, 3000);
    tick.tick();
    EXPECT_EQ(f.app.onTop.memory.floatingPosition, QPoint(16000, 3000));
    EXPECT_EQ(f.app.settings.windowTop, 45);
    EXPECT_EQ(f.app.settings.windowLeft, 60);
    EXPECT_NE(SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini")).windowTop, 3000);
}

TEST_F(MainTickTest, EachTickResumesTheEdgeWatchOnlyWhileAnotherProgramIsInFrontOrTheWindowIsMinimized)
{
    f.windows.setForeground(f.windows.addWindow("editor"));
    host.position = QPoint(0, 0);
    f.app.frame.edgeButton.watching = false;
    tick.tick();
    EXPECT_TRUE(f.app.frame.edgeButton.watching);

    // The test expects the window added with the flag set not to count as another program, so
    // watching stops.
    f.windows.setForeground(f.windows.addWindow("options", true));
    tick.tick();
    EXPECT_FALSE(f.app.frame.edgeButton.watching);
    host.position.reset(); // minimized
    tick.tick();
    EXPECT_TRUE(f.app.frame.edgeButton.watching);
}

TEST_F(MainTickTest, TheCaptionClockIsRenewedEverySixthTick)
{
    const QString first = f.app.edit.caption;
    f.clock.advanceMs(60 * 1000);
    // Five ticks leave the caption as it was even though a minute has passed; only the sixth
    // renews it.
    for (int i = 0; i < 5; ++i)
        tick.tick();
    EXPECT_EQ(f.app.edit.caption, first);
    tick.tick();
    EXPECT_TRUE(f.app.edit.caption.endsWith("3:08"));
    EXPECT_TRUE(tick.isActive());
}

TEST_F(MainTickTest, ASecondCopyWithOurCaptionEndsThisOne)
{
    tick.tick();
    EXPECT_EQ(host.ended, 0);
    f.windows.addWindow(f.app.edit.caption);
    tick.tick();
    EXPECT_EQ(host.ended, 1);
    EXPECT_FALSE(tick.isActive());
}

} // namespace
} // namespace tc
