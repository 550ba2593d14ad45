/*
 * Drives the main-menu, header right-click and control-panel handlers against a fixture app and
 * checks the edit state, the stored settings and the files that result. Each test gets a fresh
 * fixture, so toggles and the palette number start from their defaults.
 */
#include "window/ColumnCommands.h"

#include "columns/ColumnLoading.h"
#include "columns/SlotHighlighting.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "store/SelectionFiles.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// The constructor loads every column before each test body so that slots and captions are filled.
// storedPalette re-reads the settings file from the fixture folder, so checking it proves that a
// value reached disk and not only memory.
struct ColumnCommandsTest : ::testing::Test {
    ColumnCommandsTest() { loadAllColumns(f.app); }
    qint16 storedPalette() { return SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini")).currentPalette; }
    test::AppFixture f;
};

TEST_F(ColumnCommandsTest, SwitchPaletteCyclesAndSavesEachTime)
{
    // Three presses starting from palette 0 run 1, 2 and then wrap to 0. Each press must also
    // save, and the header shows the number plus one, so palette 2 reads "Palette 3".
    for (int expected : {1, 2, 0}) {
        mainMenuReleased(f.app, MenuSwitchPalette);
        EXPECT_EQ(f.app.settings.currentPalette, expected);
        EXPECT_EQ(storedPalette(), expected);
        EXPECT_EQ(f.app.edit.column(ColumnKind::Palette).header.caption, QStringLiteral("Palette %1").arg(expected + 1));
    }
}

TEST_F(ColumnCommandsTest, TwoGroupsModeShowsTheSecondGroupAndBlocksPaletteSwitching)
{
    // The centre library selection points at library 4, whose centre group selection is 9, and
    // slot 0 of group 9 gets a thumb captioned "centre clip". controlColumn starts at 1 so the end
    // of the test can see it reset to 0.
    writeSelection(librarySelectionPath(f.app.folders.data, Which::Centre), 4);
    const QString lib4 = libraryFolderOf(f.app.folders.data, 4);
    createFolder(lib4);
    writeSelection(groupSelectionPath(lib4, Which::Centre), 9);
    test::AppFixture::writeThumb(groupClipPaths(lib4, 9, 0).thumbFile, "centre clip");
    f.app.edit.controlColumn = 1;

    mainMenuReleased(f.app, MenuTwoGroups);
    const EditState& e = f.app.edit;
    EXPECT_TRUE(e.twoGroupsMode);
    EXPECT_EQ(e.mainMenu[MenuTwoGroups], "Pallete and Group");
    EXPECT_FALSE(e.mainMenuEnabled[MenuSwitchPalette]);
    EXPECT_EQ(f.app.groupView(Which::Centre).group, 9);
    // While two groups are shown, the palette column shows group 9's clips and its header no
    // longer carries a palette number.
    EXPECT_EQ(e.slot(ColumnKind::Palette, 0).caption, "centre clip");
    EXPECT_EQ(e.column(ColumnKind::Palette).header.caption, "Untitled");

    // Neither the disabled menu item nor a right-click on the palette header may change the
    // palette in this mode, so it stays 0.
    mainMenuReleased(f.app, MenuSwitchPalette);
    headerRightClicked(f.app, ColumnKind::Palette);
    EXPECT_EQ(f.app.settings.currentPalette, 0);

    // Toggling again restores the palette view: the header reads "Palette 1" and the group's clip
    // is gone from slot 0.
    mainMenuReleased(f.app, MenuTwoGroups);
    EXPECT_FALSE(e.twoGroupsMode);
    EXPECT_EQ(e.controlColumn, 0);
    EXPECT_EQ(e.mainMenu[MenuTwoGroups], "Two Groups");
    EXPECT_EQ(e.column(ColumnKind::Palette).header.caption, "Palette 1");
    EXPECT_EQ(e.slot(ColumnKind::Palette, 0).caption, "");
}

TEST_F(ColumnCommandsTest, HelpAndUpgradesOpenTheHelpAndAboutWindows)
{
    QStringList opened;
    // The hooks record the order of calls, so the check proves that Help opens help and Upgrades
    // opens about, once each.
    f.app.features.showHelp = [&opened] { opened << "help"; };
    f.app.features.showAbout = [&opened] { opened << "about"; };
    mainMenuReleased(f.app, MenuHelp);
    mainMenuReleased(f.app, MenuUpgrades);
    EXPECT_EQ(opened, QStringList({"help", "about"}));
}

TEST_F(ColumnCommandsTest, RightClicksOnTheClipboardHeadersSwapInPalette4)
{
    // A slot reference into the clipboard is set so the test can see the swap to palette 4 clear
    // it to -1. A right-click on the Palette4 header then swaps back.
    f.app.columns.slotRef = {ColumnKind::Clipboard, 3};
    headerRightClicked(f.app, ColumnKind::Clipboard);
    EXPECT_TRUE(f.app.edit.palette4Shown);
    EXPECT_EQ(f.app.columns.slotRef.slot, -1);
    headerRightClicked(f.app, ColumnKind::Palette4);
    EXPECT_FALSE(f.app.edit.palette4Shown);
}

TEST_F(ColumnCommandsTest, ControlPanelStaysWhileThePointerIsOverItOrJustAbove)
{
    // As QRect(x, y, w, h) the panel starts at (1000, 2000). The cases show that x counts from
    // 1000 to 1000 + 3648 = 4648 inclusive, and y from 1940 (60 above the top) to 2000 + 3684 =
    // 5684 inclusive. One step past any edge hides the panel.
    const QRect panel(1000, 2000, 3648, 3684);
    struct Case {
        QPoint pointer;
        bool stays;
    };
    const Case cases[] = {
        {{2000, 3000}, true},  {{1000, 2000}, true},  {{2000, 1940}, true}, // 60 twips above
        {{2000, 1939}, false}, {{999, 3000}, false},  {{4649, 3000}, false},
        {{2000, 5685}, false}, {{4648, 5684}, true},
    };
    for (const Case& c : cases) {
        // The panel is shown again before each case because a failing watch hides it. The return
        // value must agree with controlPanelShown.
        showControlPanel(f.app);
        EXPECT_EQ(controlPanelWatch(f.app, c.pointer, panel), c.stays) << c.pointer.x() << "," << c.pointer.y();
        EXPECT_EQ(f.app.edit.controlPanelShown, c.stays);
    }
}

TEST_F(ColumnCommandsTest, ClearHighlightRestoresTheSavedBackground)
{
    // The background is set by hand so the test can show that clearHighlight with nothing
    // highlighted leaves it alone.
    f.app.edit.slot(ColumnKind::Group, 2).back = 0x8080FF;
    clearHighlight(f.app.edit, f.app.columns); // nothing highlighted: nothing changes
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Group, 2).back, 0x8080FFu);

    highlightSlot(f.app.edit, f.app.columns, ColumnKind::Group, 2);
    EXPECT_TRUE(f.app.edit.slot(ColumnKind::Group, 2).highlighted);
    // Highlighting a second slot un-highlights the first and gives it back its saved background.
    highlightSlot(f.app.edit, f.app.columns, ColumnKind::Clipboard, 0);
    EXPECT_FALSE(f.app.edit.slot(ColumnKind::Group, 2).highlighted);
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Group, 2).back, 0x8080FFu);
    // After the pointed clip is forgotten, clearHighlight still un-highlights clipboard slot 0,
    // and slotHighlight keeps the clipboard as its kind.
    forgetPointedClip(f.app.edit, f.app.columns);
    clearHighlight(f.app.edit, f.app.columns);
    EXPECT_FALSE(f.app.edit.slot(ColumnKind::Clipboard, 0).highlighted);
    EXPECT_EQ(f.app.columns.slotHighlight.kind, ColumnKind::Clipboard);
}

} // namespace
} // namespace tc
