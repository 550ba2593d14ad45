/*
 * Checks what releasing a key does. keyReleased returns a slot to paste or a chooser to open, and
 * may also leave two-groups mode, minimize the window through the fake, switch the palette or move
 * the letters. keyPressed records a key going down in the window, which decides whether a pending
 * swallow applies to the next release. The table test builds a fresh fixture for every case so no
 * state carries over. The other tests cover sequences a single release cannot show: Esc undoing
 * one layer per press, the Alt release, swallow timing and help.
 */
#include "window/KeyHandling.h"

#include "core/EditState.h"
#include "core/KeyState.h"
#include "core/OnTopState.h"
#include "core/PasteState.h"
#include "window/FakeWindowControl.h"
#include "window/OnTopColumn.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using State = WindowControl::State;

// Fields left out keep their defaults, so each case names only its key, what differs in the
// starting state and the one effect expected. The defaults are a normal window with nothing on
// top, nothing swallowed and no effect. Designated initializers must follow this declaration
// order.
struct KeyCase {
    const char* what;
    int key;
    int modifiers;
    State state = State::Normal;
    bool twoGroups = false;
    qint16 onTop = 0;
    bool swallow = false;
    bool pressedInWindow = false; // the window saw the key go down after the swallow was asked
    // The effect.
    int pastes = -1; // the slot pasted, -1 none
    NameClick chooser = NameClick::None;
    bool minimizes = false;
    bool twoGroupsAfter = false;
    int paletteAfter = 0;
    ColumnKind lettersAfter = ColumnKind::Clipboard;
};

// Letters and top-row digits use their character codes; the keypad digits 97 to 100 map to the
// same slots 26 to 29 as the top-row 1 to 4.
constexpr int kA = 65, kG = 71, kL = 76, kZ = 90, k1 = 49, k4 = 52, k5 = 53, kPad1 = 97, kPad4 = 100;

// Shift or Alt with a letter still pastes its slot, while Ctrl with G or L opens a chooser
// instead. The digits follow Z, so 1 is slot 26 and 4 is slot 29.
const KeyCase kCases[] = {
    {.what = "A pastes slot 0", .key = kA, .modifiers = 0, .pastes = 0},
    {.what = "Z pastes slot 25", .key = kZ, .modifiers = 0, .pastes = 25},
    {.what = "G alone pastes slot 6", .key = kG, .modifiers = 0, .pastes = 6},
    {.what = "Shift+G pastes slot 6", .key = kG, .modifiers = ShiftHeld, .pastes = 6},
    {.what = "Shift+L pastes slot 11", .key = kL, .modifiers = ShiftHeld, .pastes = 11},
    {.what = "Alt+L pastes slot 11", .key = kL, .modifiers = AltHeld, .pastes = 11},
    {.what = "Ctrl+G is the group chooser's", .key = kG, .modifiers = CtrlHeld, .chooser = NameClick::Group},
    {.what = "Ctrl+L is the library chooser's", .key = kL, .modifiers = CtrlHeld, .chooser = NameClick::Library},
    {.what = "Ctrl+G with a column on top does nothing", .key = kG, .modifiers = CtrlHeld, .onTop = 3},
    {.what = "1 pastes slot 26", .key = k1, .modifiers = 0, .pastes = 26},
    {.what = "4 pastes slot 29", .key = k4, .modifiers = 0, .pastes = 29},
    {.what = "keypad 1 pastes slot 26", .key = kPad1, .modifiers = 0, .pastes = 26},
    {.what = "keypad 4 pastes slot 29", .key = kPad4, .modifiers = 0, .pastes = 29},
    {.what = "5 has no slot", .key = k5, .modifiers = 0},
    {.what = "F1 pastes nothing", .key = vk::kF1, .modifiers = 0},
    {.what = "Esc leaves two-groups mode first", .key = vk::kEscape, .modifiers = 0, .twoGroups = true},
    {.what = "Esc then minimizes", .key = vk::kEscape, .modifiers = 0, .minimizes = true},
    {.what = "a swallowed release does nothing", .key = vk::kEscape, .modifiers = 0, .swallow = true},
    {.what = "a swallowed letter does not paste", .key = kA, .modifiers = 0, .swallow = true},
    {.what = "after a dialog closed by a click, the user's letter pastes", .key = kA, .modifiers = 0, .swallow = true,
     .pressedInWindow = true, .pastes = 0},
    {.what = "after a dialog closed by a click, the user's Esc minimizes", .key = vk::kEscape, .modifiers = 0,
     .swallow = true, .pressedInWindow = true, .minimizes = true},
    {.what = "Shift switches the palette", .key = vk::kShift, .modifiers = ShiftHeld, .paletteAfter = 1},
    {.what = "Shift in two-groups mode does nothing", .key = vk::kShift, .modifiers = 0, .twoGroups = true, .twoGroupsAfter = true},
    {.what = "Shift on a maximized window does nothing", .key = vk::kShift, .modifiers = 0, .state = State::Maximized},
    {.what = "Left moves the letters to the group", .key = vk::kLeft, .modifiers = 0, .lettersAfter = ColumnKind::Group},
    {.what = "Right moves the letters to the palette", .key = vk::kRight, .modifiers = 0, .lettersAfter = ColumnKind::Palette},
    {.what = "a letter with a column on top does nothing", .key = kA, .modifiers = 0, .onTop = 1},
    {.what = "an arrow with a column on top does nothing", .key = vk::kLeft, .modifiers = 0, .onTop = 2},
    {.what = "Shift with a column on top does nothing", .key = vk::kShift, .modifiers = 0, .onTop = 3},
    {.what = "minimized, a letter does nothing", .key = kA, .modifiers = 0, .state = State::Minimized},
    {.what = "minimized, Esc does nothing", .key = vk::kEscape, .modifiers = 0, .state = State::Minimized, .twoGroups = true,
     .twoGroupsAfter = true},
};

TEST(KeyHandlingTest, EachKeyInEachStateHasItsOneEffect)
{
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.what);
        test::AppFixture f;
        test::FakeWindowControl window;
        window.state = c.state;
        // Starting on the clipboard column makes the default lettersAfter mean no change, and any
        // paste must name that column.
        f.app.edit.letterColumn = ColumnKind::Clipboard;
        f.app.edit.twoGroupsMode = c.twoGroups;
        f.app.onTop.column = c.onTop;
        f.app.keys.swallowNextKey = c.swallow;
        // Recording the press after the swallow was asked makes this release the user's own, so it
        // is handled normally.
        if (c.pressedInWindow)
            keyPressed(f.app.keys, c.key);

        const KeyOutcome outcome = keyReleased(f.app, window, c.key, c.modifiers);
        const std::optional<LetterPaste>& paste = outcome.paste;

        EXPECT_EQ(paste ? paste->slot : -1, c.pastes);
        EXPECT_EQ(outcome.chooser, c.chooser);
        if (paste) {
            EXPECT_EQ(paste->column, ColumnKind::Clipboard);
        }
        EXPECT_EQ(window.minimized, c.minimizes ? 1 : 0);
        EXPECT_EQ(f.app.edit.twoGroupsMode, c.twoGroupsAfter);
        EXPECT_EQ(f.app.settings.currentPalette, c.paletteAfter);
        EXPECT_EQ(f.app.edit.letterColumn, c.lettersAfter);
        // Every case in the table, swallowed or not, ends with no swallow pending.
        EXPECT_FALSE(f.app.keys.swallowNextKey);
    }
}

TEST(KeyHandlingTest, EscPeelsOffTheFloatingColumnThenTwoGroupsModeThenMinimizes)
{
    test::AppFixture f;
    test::FakeWindowControl window;
    f.app.edit.twoGroupsMode = true;
    // Floating the palette column sets onTop.column nonzero, the first layer Esc takes away.
    toggleOnTopColumn(f.app, ColumnKind::Palette);
    ASSERT_NE(f.app.onTop.column, 0);
    // One release removes one layer only, which is why two-groups mode survives this first Esc.
    keyReleased(f.app, window, vk::kEscape, 0);
    EXPECT_EQ(f.app.onTop.column, 0);
    EXPECT_TRUE(f.app.edit.twoGroupsMode);
    keyReleased(f.app, window, vk::kEscape, 0);
    EXPECT_FALSE(f.app.edit.twoGroupsMode);
    EXPECT_EQ(window.minimized, 0);
    keyReleased(f.app, window, vk::kEscape, 0);
    EXPECT_EQ(window.minimized, 1);
}

TEST(KeyHandlingTest, LettersPasteFromTheColumnThatCarriesThemAndNotWithoutOne)
{
    test::AppFixture f;
    test::FakeWindowControl window;
    f.app.edit.letterColumn = ColumnKind::Group;
    // A still maps to slot 0; only the column named in the paste follows letterColumn.
    EXPECT_EQ(keyReleased(f.app, window, kA, 0).paste->column, ColumnKind::Group);
    f.app.edit.letterColumn = ColumnKind::None;
    EXPECT_FALSE(keyReleased(f.app, window, kA, 0).paste);
}

TEST(KeyHandlingTest, AltReleasedEndsTheWaitOfAnAltPasteEvenWhenSwallowed)
{
    test::AppFixture f;
    test::FakeWindowControl window;
    int altReleases = 0;
    // Counting calls shows the Alt release reaches the feature once even with a swallow pending,
    // and the swallow is used up.
    f.app.features.altReleased = [&] { ++altReleases; };
    f.app.keys.swallowNextKey = true;
    keyReleased(f.app, window, vk::kAlt, 0);
    EXPECT_EQ(altReleases, 1);
    EXPECT_FALSE(f.app.keys.swallowNextKey);
}

TEST(KeyHandlingTest, OnlyTheKeyThatClosedTheDialogIsSwallowedThoughTheUsersNextKeyWentDownFirst)
{
    test::AppFixture f;
    test::FakeWindowControl window;
    f.app.keys.swallowNextKey = true; // Esc closed a dialog on its press and is still held
    // Shift goes down in the window while Esc is still held. Because this press is for a different
    // key, the pending swallow still lands on the Esc release, unlike the table cases where the
    // same key's press cancels it.
    keyPressed(f.app.keys, vk::kShift);
    keyReleased(f.app, window, vk::kEscape, ShiftHeld);
    EXPECT_EQ(window.minimized, 0);
    EXPECT_FALSE(f.app.keys.swallowNextKey);
    // Shift's own release is then handled normally and switches to palette 1.
    keyReleased(f.app, window, vk::kShift, 0);
    EXPECT_EQ(f.app.settings.currentPalette, 1);
}

TEST(KeyHandlingTest, F1OpensHelpInEveryStateButMinimizedAndIsNotSwallowed)
{
    // opened is the expected number of help calls; only the minimized row expects none.
    const struct {
        const char* what;
        State state;
        bool swallow;
        qint16 onTop;
        int opened;
    } cases[] = {
        {"normal", State::Normal, false, 0, 1},
        {"right after a dialog closed with Esc", State::Normal, true, 0, 1},
        {"with a column on top", State::Normal, false, 2, 1},
        {"maximized", State::Maximized, false, 0, 1},
        {"minimized", State::Minimized, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::AppFixture f;
        test::FakeWindowControl window;
        window.state = c.state;
        f.app.keys.swallowNextKey = c.swallow;
        f.app.onTop.column = c.onTop;
        int opened = 0;
        // Counting calls to showHelp shows that F1 opens help even with a swallow pending or a
        // column on top.
        f.app.features.showHelp = [&opened] { ++opened; };

        const KeyOutcome outcome = keyReleased(f.app, window, vk::kF1, 0);
        EXPECT_EQ(opened, c.opened);
        EXPECT_FALSE(outcome.paste);
        EXPECT_EQ(outcome.chooser, NameClick::None);
        // The swallowed release is still owed to the key after it.
        EXPECT_EQ(f.app.keys.swallowNextKey, c.swallow);
        EXPECT_EQ(window.minimized, 0);
    }
}

} // namespace
} // namespace tc
