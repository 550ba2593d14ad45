/*
 * Drives KeyboardActivation against simulated windows, a simulated keyboard hook and a fake
 * main-window control. activateWindow either minimizes the main window when it is in front or
 * restores and activates it, and retries a refused activation by typing the activation key again.
 * Releases of the hooked activation key trigger it after a short delay. The fixture registers F9
 * through setActivationKey so the hook keeps that key from other programs. The last tests cover
 * held copy keys passing the hook and how setActivationKey reports a key another program already
 * holds.
 */
#include "window/KeyboardActivation.h"

#include "core/KeyState.h"
#include "core/OnTopState.h"
#include "core/TargetWindows.h"
#include "window/ActivationKey.h"
#include "window/FakeWindowControl.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace tc {
namespace {

constexpr int kF9 = 120;
constexpr int kCtrlC = 67;

struct KeyboardActivationTest : ::testing::Test {
    KeyboardActivationTest()
    {
        // Members are initialized before this body runs, so main already names the window added
        // below; function key 9 selects F9 for the hook.
        f.app.targets.mainWindow = main;
        f.app.settings.functionKey = 9;
        setActivationKey(f.app.keys, *f.app.platform.hook, *f.app.platform.notice, f.app.settings);
    }
    test::AppFixture f;
    // The second argument marks a window as one of this program's own: options is such a dialog,
    // while editor belongs to another program.
    WindowId main = f.windows.addWindow("Tamber Clips", true);
    WindowId options = f.windows.addWindow("Options", true);
    WindowId editor = f.windows.addWindow("editor");
    test::FakeWindowControl window;
    KeyboardActivation activation{f.app, window};
};

TEST_F(KeyboardActivationTest, TheKeyMinimizesTheWindowInFrontAndLeavesADialogOfOursAlone)
{
    f.windows.setForeground(main);
    activation.activateWindow();
    EXPECT_EQ(window.minimized, 1);

    // Reset to Normal so the second call starts from a shown window; with a dialog of ours in
    // front, nothing is minimized or activated.
    window.state = WindowControl::State::Normal;
    f.windows.setForeground(options);
    activation.activateWindow();
    EXPECT_EQ(window.minimized, 1);
    EXPECT_TRUE(f.windows.activations().isEmpty());
}

TEST_F(KeyboardActivationTest, FromAnotherProgramTheWindowComesUpAboveAllOnlyForAMoment)
{
    f.windows.setForeground(editor);
    window.state = WindowControl::State::Minimized;
    activation.activateWindow();
    EXPECT_EQ(window.restored, 1);
    EXPECT_EQ(f.windows.activations(), QList<WindowId>{main});
    EXPECT_EQ(f.windows.foregroundWindow(), main);
    // The window is put above all for the activation and taken out of the top band again
    // afterwards.
    EXPECT_FALSE(f.windows.window(main).topMost);
    EXPECT_EQ(f.app.targets.windowLastInFront, main);
    EXPECT_TRUE(f.keys.sends().isEmpty());

    // A column floating on top keeps the window in the top band.
    f.app.onTop.column = 2;
    f.windows.setForeground(editor);
    activation.activateWindow();
    EXPECT_TRUE(f.windows.window(main).topMost);
    EXPECT_EQ(window.restored, 1); // it was not minimized
}

TEST_F(KeyboardActivationTest, ARefusedActivationTypesTheKeyAgainAtMostFiveTimesUntilOneWorks)
{
    f.windows.setForeground(editor);
    f.windows.refuseActivation(true);
    // Eight refused calls: each still asks for activation, but only the first five type F9 again.
    for (int i = 0; i < 8; ++i)
        activation.activateWindow();
    ASSERT_EQ(f.keys.sends().size(), 5);
    KeyStroke f9;
    f9.key = KeyStroke::Key::F9;
    EXPECT_EQ(f.keys.sends().first().keys, KeyStrokes{f9});
    EXPECT_EQ(f.windows.activations().size(), 8);

    // One accepted activation resets the retry count, so the next refusal types the key a sixth
    // time overall.
    f.windows.refuseActivation(false);
    activation.activateWindow();
    f.windows.setForeground(editor);
    f.windows.refuseActivation(true);
    activation.activateWindow();
    EXPECT_EQ(f.keys.sends().size(), 6) << "a success starts the count again";
}

TEST_F(KeyboardActivationTest, WithNoActivationKeyARefusalIsNotRetried)
{
    // The setting is changed after the hook was registered with F9, and still no key is typed, so
    // the retry follows the setting: function key 1 means no activation key.
    f.app.settings.functionKey = 1;
    f.windows.setForeground(editor);
    f.windows.refuseActivation(true);
    activation.activateWindow();
    EXPECT_EQ(f.windows.activations().size(), 1);
    EXPECT_TRUE(f.keys.sends().isEmpty());
}

TEST_F(KeyboardActivationTest, TheKeyIsKeptFromTheProgramAndItsReleaseActivates100msLater)
{
    f.windows.setForeground(editor);
    // report returns true when the hook keeps the key from the program in front; both the press
    // and the release of F9 are kept.
    EXPECT_TRUE(f.hook.report({HookSource::Activation, true, kF9}));
    QTest::qWait(150);
    EXPECT_TRUE(f.windows.activations().isEmpty()) << "a key held down activates nothing";
    EXPECT_TRUE(f.hook.report({HookSource::Activation, false, kF9}));
    EXPECT_TRUE(f.windows.activations().isEmpty());
    // Activation follows the release after a delay, so the test waits up to a second; the further
    // 150 ms wait shows no second activation follows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.windows.activations().isEmpty(); }, 1000));
    QTest::qWait(150);
    EXPECT_EQ(f.windows.activations().size(), 1) << "one release, one activation";
}

TEST_F(KeyboardActivationTest, ATrayClickWhileTheWindowWasInFrontPutsItAway)
{
    // The click put the task bar in front, after the tick saw the main window there.
    const WindowId taskbar = f.windows.addWindow("task bar");
    f.app.targets.windowLastInFront = main;
    f.windows.setForeground(taskbar);
    f.app.targets.foregroundAtTrayClick = taskbar;
    activation.activateWindow();
    EXPECT_EQ(window.minimized, 1);

    // Clicked while another program was last in front: the window comes up.
    window.state = WindowControl::State::Normal;
    // Same click, but another program was last in front, so the window is activated instead of put
    // away.
    f.app.targets.windowLastInFront = editor;
    activation.activateWindow();
    EXPECT_EQ(f.windows.activations(), QList<WindowId>{main});

    // Clicked with no window in front at all, the window behind others comes up too.
    f.app.targets.windowLastInFront = main;
    // With no window in front now or at the click, the main window is put away again: minimized
    // stays 1 while activations still number 2.
    f.app.targets.foregroundAtTrayClick = 0;
    f.windows.setForeground(0);
    activation.activateWindow();
    EXPECT_EQ(window.minimized, 1);
    EXPECT_EQ(f.windows.activations().size(), 2);
}

TEST_F(KeyboardActivationTest, AHeldCopyKeyPassesOnceThenOncePerTick)
{
    // For the copy keys, false means the key passes to the program and true means the hook keeps
    // it.
    const HookEvent down{HookSource::CopyKeys, true, kCtrlC};
    const HookEvent up{HookSource::CopyKeys, false, kCtrlC};
    EXPECT_TRUE(f.hook.copyKeysWatched());
    EXPECT_FALSE(f.hook.report(down));
    EXPECT_TRUE(f.hook.report(down));
    EXPECT_TRUE(f.hook.report(down));
    f.app.keys.copyKeyCount = 0; // the one-second tick
    EXPECT_FALSE(f.hook.report(down));
    EXPECT_TRUE(f.hook.report(down));
    // The release passes and clears the held state, so the next press passes again.
    EXPECT_FALSE(f.hook.report(up));
    EXPECT_FALSE(f.hook.report(down)) << "released, the next press passes";
}

TEST(ActivationKeyTest, AKeyHeldByAnotherProgramIsReportedOnceAndNoneWatchesNothing)
{
    test::AppFixture f;
    f.hook.holdByOtherProgram(kF9);
    f.app.settings.functionKey = 9;
    // Called twice with the key held elsewhere, the hook ends with no activation key, and the
    // notice is shown only once.
    setActivationKey(f.app.keys, *f.app.platform.hook, *f.app.platform.notice, f.app.settings);
    setActivationKey(f.app.keys, *f.app.platform.hook, *f.app.platform.notice, f.app.settings);
    EXPECT_EQ(f.hook.activationKey(), 0);
    ASSERT_EQ(f.notice.shown.size(), 1);
    EXPECT_EQ(f.notice.shown[0].title, " Tamber Clips");
    EXPECT_EQ(f.notice.shown[0].text, "The activation key F9 is used by another program.");

    f.app.settings.functionKey = 2;
    setActivationKey(f.app.keys, *f.app.platform.hook, *f.app.platform.notice, f.app.settings);
    // Function key 2 registers its key code 113 with the hook; function key 1 clears it to 0
    // without a notice.
    EXPECT_EQ(f.hook.activationKey(), 113);
    f.app.settings.functionKey = 1;
    setActivationKey(f.app.keys, *f.app.platform.hook, *f.app.platform.notice, f.app.settings);
    EXPECT_EQ(f.hook.activationKey(), 0);
    EXPECT_EQ(f.notice.shown.size(), 1);
}

} // namespace
} // namespace tc
