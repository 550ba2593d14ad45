/*
 * Checks the acts that commandActs builds for commands sent by a second copy: paste, activate,
 * show, hide, capture and quit. The fixture wires a fake window control, a keyboard activation and
 * a close counter into the acts. It stands in for the real paste by recording each slot release it
 * is handed. Paste is checked for where it sends the slot, which states make it refuse, and how it
 * picks its target when the program's own window is in front.
 */
#include "startup/CommandActs.h"

#include "core/CaptureState.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/PasteState.h"
#include "core/TargetWindows.h"
#include "window/KeyboardActivation.h"
#include "support/AppFixture.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace tc {
namespace {

// Keeps the window's show state in a plain field, so a test can set it beforehand and read back
// what hide and show did to it.
struct FakeWindow : WindowControl {
    State state = State::Normal;
    State showState() const override { return state; }
    void minimizeWindow() override { state = State::Minimized; }
    void restoreAndShowWindow() override { state = State::Normal; }
};

struct CommandActsTest : ::testing::Test {
    CommandActsTest()
    {
        // The program's own window is registered as the main window, so later tests can tell it
        // apart from another program in front.
        f.app.targets.mainWindow = f.windows.addWindow("main", true);
        f.app.edit.letterColumn = ColumnKind::Clipboard;
        f.app.columns.lastClipSlot = 2;
        // Stands in for the paste itself: it records the column and slot, checks the request came
        // as a plain left release with no modifiers, and reports success.
        f.app.features.slotReleased = [this](ColumnKind column, int slot, SlotButton button,
                                             Qt::KeyboardModifiers modifiers) {
            pastes.push_back({column, slot});
            EXPECT_EQ(button, SlotButton::Left);
            EXPECT_EQ(modifiers, Qt::NoModifier);
            return true;
        };
    }
    test::AppFixture f;
    FakeWindow window;
    // Members are built in declaration order, and activation and acts take f and window as they
    // are built, so those two must stay declared above them.
    KeyboardActivation activation{f.app, window};
    int closes = 0;
    InstanceActs acts = commandActs(f.app, window, activation, [this] { ++closes; });
    std::vector<std::pair<ColumnKind, int>> pastes;
};

TEST_F(CommandActsTest, PasteTypesTheLetterSlotIntoTheProgramInFrontAndLeavesTheWindowAlone)
{
    const WindowId editor = f.windows.addWindow("editor");
    f.windows.restoreAndActivate(editor);
    // The window is minimized beforehand, so the last check shows that paste did not restore it.
    window.state = WindowControl::State::Minimized;
    const CommandAnswer answer = acts.paste(1);
    EXPECT_TRUE(answer.ok) << answer.message.toStdString();
    EXPECT_EQ(answer.message, "Pasted slot B.");
    EXPECT_EQ(f.app.targets.pasteTarget, editor);
    ASSERT_EQ(pastes.size(), 1u);
    EXPECT_EQ(pastes[0], std::make_pair(ColumnKind::Clipboard, 1));
    EXPECT_EQ(window.state, WindowControl::State::Minimized);
}

TEST_F(CommandActsTest, PasteRefusesWhatItCannotDo)
{
    struct Case {
        const char* what;
        ColumnKind letters;
        int slot;
        bool busy;
        bool capturing;
        const char* message;
    };
    // Every case except the two empty ones uses slot 0, which pastes when nothing blocks it, so
    // each refusal comes from the one state its case sets. With lastClipSlot at 2, slot 3 (D) and
    // slot 27 (digit 2) are reported empty.
    const Case cases[] = {
        {"an empty slot", ColumnKind::Clipboard, 3, false, false, "Slot D is empty."},
        {"an empty digit slot", ColumnKind::Clipboard, 27, false, false, "Slot 2 is empty."},
        {"no letters", ColumnKind::None, 0, false, false, "No column shows the letters."},
        {"a paste under way", ColumnKind::Clipboard, 0, true, false, "Another paste is under way."},
        {"a capture under way", ColumnKind::Clipboard, 0, false, true,
         "A new clipboard content is being saved. Try again in a moment."},
    };
    f.windows.restoreAndActivate(f.windows.addWindow("editor"));
    // Each pass sets all three states anew, so one case's flags never carry into the next.
    for (const Case& c : cases) {
        f.app.edit.letterColumn = c.letters;
        f.app.paste.flags.busy = c.busy;
        f.app.capture.running = c.capturing;
        const CommandAnswer answer = acts.paste(c.slot);
        EXPECT_FALSE(answer.ok) << c.what;
        EXPECT_EQ(answer.message, c.message) << c.what;
    }
    EXPECT_TRUE(pastes.empty());
}

TEST_F(CommandActsTest, OurOwnWindowInFrontKeepsTheRememberedTarget)
{
    f.windows.restoreAndActivate(f.app.targets.mainWindow);
    // Nothing is remembered yet and only our own window is in front, so there is no program to
    // paste into.
    EXPECT_FALSE(acts.paste(0).ok) << "nowhere to paste yet";
    const WindowId editor = f.windows.addWindow("editor");
    f.app.targets.pasteTarget = editor;
    EXPECT_TRUE(acts.paste(0).ok);
    EXPECT_EQ(f.app.targets.pasteTarget, editor);
    EXPECT_EQ(pastes.size(), 1u);
}

TEST_F(CommandActsTest, WindowCaptureAndCloseCommands)
{
    const WindowId editor = f.windows.addWindow("editor");
    f.windows.restoreAndActivate(editor);
    EXPECT_TRUE(acts.activate().ok);
    EXPECT_EQ(f.app.targets.pasteTarget, editor);
    EXPECT_EQ(f.windows.foregroundWindow(), editor);
    // Spins the event loop for 200 ms so the delayed step of the activation can run and bring the
    // main window back to the front.
    QEventLoop moment;
    QTimer::singleShot(200, &moment, &QEventLoop::quit);
    moment.exec();
    EXPECT_EQ(f.windows.foregroundWindow(), f.app.targets.mainWindow) << "a moment later, as the activation key does";

    EXPECT_TRUE(acts.hide().ok);
    EXPECT_EQ(window.state, WindowControl::State::Minimized);
    EXPECT_TRUE(acts.show().ok);
    EXPECT_EQ(window.state, WindowControl::State::Normal);
    EXPECT_EQ(f.windows.foregroundWindow(), f.app.targets.mainWindow);

    // Capture is kept as an off flag, so false sets it and true clears it.
    EXPECT_TRUE(acts.setCapture(false).ok);
    EXPECT_TRUE(f.app.capture.off);
    EXPECT_TRUE(acts.setCapture(true).ok);
    EXPECT_FALSE(f.app.capture.off);

    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(acts.quit().ok);
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace tc
