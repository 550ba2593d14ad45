/*
 * Tests browsing of groups in the right or centre column: stepping with the recorder buttons and
 * arrow keys, timed play, jumping to the next empty group, and naming groups and libraries. The
 * fixture fills groups with one clip each, captioned after the group. It selects a group by
 * writing its selection file and reloading the view. It checks that the view, the selection file
 * and the caption of slot 0 agree. Play keeps its state in browseState and the video timer, and
 * every step or interruption must leave the two consistent.
 */
#include "window/Browsing.h"

#include "columns/ColumnLoading.h"
#include "core/BrowseState.h"
#include "core/CaptureState.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "core/WindowFrame.h"
#include "window/ColumnCommands.h"
#include "window/FakeWindowControl.h"
#include "window/KeyHandling.h"
#include "store/NameFiles.h"
#include "store/SelectionFiles.h"
#include "support/AppFixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace tc {
namespace {

struct BrowsingTest : ::testing::Test {
    BrowsingTest() { loadAllColumns(f.app); }

    QString libraryFolder(int library) const { return libraryFolderOf(f.app.folders.data, library); }
    // Puts a clip named after its group into slot 0 of each group of a library.
    void fillGroups(std::initializer_list<int> groups, int library = 0) const
    {
        for (const int g : groups) {
            // The group file makes the group count as holding clips; the thumb gives slot 0 the
            // caption that shownGroup checks.
            f.folder.write(QStringLiteral("Data/Lib%1/Group%2.0").arg(library).arg(g), "body");
            test::AppFixture::writeThumb(groupClipPaths(libraryFolder(library), g, 0).thumbFile,
                                         QStringLiteral("clip of %1").arg(g).toUtf8());
        }
    }
    void show(int group, Which side = Which::Right)
    {
        // The selection is written to disk first, so that loading the view reads it as a start
        // would.
        writeSelection(groupSelectionPath(f.app.groupView(side).folder, side), qint16(group));
        loadGroupView(f.app, side);
        refreshNamePanels(f.app);
    }
    // What the view shows and what a restart would show must agree.
    int shownGroup(Which side = Which::Right)
    {
        const GroupView& view = f.app.groupView(side);
        // The stored selection must match the view, or a restart would show another group.
        EXPECT_EQ(readGroupSelection(view.folder, side), view.group);
        EXPECT_EQ(f.app.edit.slot(groupViewColumn(side), 0).caption, QStringLiteral("clip of %1").arg(view.group));
        return view.group;
    }
    QByteArray nameRecord(const QString& file, int index) const
    {
        return readNameRecord(file, index).name;
    }
    test::AppFixture f;
};

TEST(GroupsHoldingClipsTest, OnlyGroupFilesNamedAsTheStoreNamesThemCount)
{
    test::TempFolder folder;
    // Of these names only Group2.0 and Group90.29 count. A leading zero, 100, a non-digit group,
    // another prefix, a missing extension, lower case and a folder named Group8.d are all ignored.
    for (const char* name : {"Group2.0", "Group90.29", "Group05.1", "Group100.1", "Groupx.1", "Thumb7.1", "Group3",
                             "group4.1", "LastGroup.dat"})
        folder.write(name, "x");
    QDir().mkpath(folder.file("Group8.d"));

    const std::array<bool, kGroupsPerLibrary> holds = groupsHoldingClips(folder.path());
    for (int g = 0; g < kGroupsPerLibrary; ++g)
        EXPECT_EQ(holds[size_t(g)], g == 2 || g == 90) << g;
    // A missing folder gives all false rather than an error.
    EXPECT_EQ(groupsHoldingClips(folder.file("missing/")), (std::array<bool, kGroupsPerLibrary>{}));
}

TEST_F(BrowsingTest, StepsToTheNextGroupHoldingClipsAndWrapsAtBothEnds)
{
    fillGroups({2, 5, 90});
    struct Case {
        int from;
        int button;
        int to;
    };
    // Clips are in groups 2, 5 and 90. Next from 90 wraps to 2, and Previous from 2 wraps to 90.
    // From an empty group (0 or 99) the step goes to the nearest group holding clips in that
    // direction, wrapping as needed.
    for (const Case c : {Case{5, RecorderNext, 90}, Case{90, RecorderNext, 2}, Case{2, RecorderPrevious, 90},
                         Case{5, RecorderPrevious, 2}, Case{0, RecorderPrevious, 90}, Case{99, RecorderNext, 2}}) {
        show(c.from);
        recorderReleased(f.app, c.button);
        EXPECT_EQ(shownGroup(), c.to) << c.from << " " << c.button;
        // A step leaves the group name label at Untitled, as no names are written here, and leaves
        // play stopped.
        EXPECT_EQ(f.app.edit.showGroupName.caption, "Untitled");
        EXPECT_EQ(f.app.edit.browseState, 0);
        EXPECT_FALSE(f.app.browse.videoTimer.isActive());
    }
}

TEST_F(BrowsingTest, WhenOnlyTheShownGroupHoldsClipsNothingMovesAndPlayStopsAtOnce)
{
    fillGroups({7});
    show(7);
    // With no other group to go to, the play buttons stop at once instead of starting the timer.
    for (const int button : {RecorderNext, RecorderPrevious, RecorderPlayForward, RecorderPlayBackward}) {
        recorderReleased(f.app, button);
        EXPECT_EQ(shownGroup(), 7);
        EXPECT_EQ(f.app.edit.browseState, 0);
        EXPECT_FALSE(f.app.browse.videoTimer.isActive());
    }
}

TEST_F(BrowsingTest, PlayStepsOnEveryTickAtTheChosenSpeedAndReversesFromTheCurrentGroup)
{
    fillGroups({2, 5, 90});
    show(5);
    // Speed 2 gives an interval of 500 ms, and speed 0 gives 2000 ms, as the checks below show.
    changeBrowseSpeed(f.app, 2);
    // Starting play takes one step at once, from 5 to 90, before the timer fires.
    recorderReleased(f.app, RecorderPlayForward);
    EXPECT_EQ(shownGroup(), 90);
    EXPECT_EQ(f.app.edit.browseState, 1);
    EXPECT_TRUE(f.app.browse.videoTimer.isActive());
    EXPECT_EQ(f.app.browse.videoTimer.interval(), 500);

    playStep(f.app);
    EXPECT_EQ(shownGroup(), 2);
    EXPECT_TRUE(f.app.browse.videoTimer.isActive()); // the step starts the next interval

    changeBrowseSpeed(f.app, 0); // while playing: the next steps are slow
    EXPECT_EQ(f.app.browse.videoTimer.interval(), 2000);
    EXPECT_TRUE(f.app.browse.videoTimer.isActive());
    // The new speed is saved to the settings file right away.
    EXPECT_EQ(SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini")).browseSpeed, 0);

    // Reverse play starts from the current group 2, stepping back to 90 and then to 5.
    recorderReleased(f.app, RecorderPlayBackward);
    EXPECT_EQ(shownGroup(), 90);
    EXPECT_EQ(f.app.edit.browseState, 2);
    playStep(f.app);
    EXPECT_EQ(shownGroup(), 5);

    recorderReleased(f.app, RecorderStop);
    EXPECT_EQ(f.app.edit.browseState, 0);
    EXPECT_FALSE(f.app.browse.videoTimer.isActive());
    playStep(f.app); // a tick already queued moves nothing
    EXPECT_EQ(shownGroup(), 5);
}

TEST_F(BrowsingTest, TheTimerItselfStepsTheGroup)
{
    fillGroups({2, 5});
    // setUpBrowsing connects the timer to the step, which the other tests call by hand.
    // stopBrowsing at the end keeps the timer from firing after the test.
    setUpBrowsing(f.app);
    show(2);
    changeBrowseSpeed(f.app, 2);
    recorderReleased(f.app, RecorderPlayForward);
    ASSERT_EQ(shownGroup(), 5);
    // The 3000 ms wait leaves room for several 500 ms intervals; only the step from 5 to 2 is
    // needed.
    EXPECT_TRUE(QTest::qWaitFor([this] { return f.app.groupView(Which::Right).group == 2; }, 3000));
    EXPECT_EQ(shownGroup(), 2);
    EXPECT_TRUE(f.app.browse.videoTimer.isActive());
    stopBrowsing(f.app);
}

// Every other way of changing a column first stops the play.
TEST_F(BrowsingTest, AKeyOrTheMainMenuStopsThePlay)
{
    fillGroups({2, 5});
    // A key, a main menu command and a change of control column must each stop play. Play from 2
    // has already stepped to 5, which stays shown.
    const std::function<void()> interruptions[] = {
        [this] {
            test::FakeWindowControl window;
            (void)keyReleased(f.app, window, 'Q', 0);
        },
        [this] { mainMenuReleased(f.app, MenuSwitchPalette); },
        [this] { chooseControlColumn(f.app, 0); },
    };
    for (const auto& interrupt : interruptions) {
        show(2);
        play(f.app, 1);
        ASSERT_EQ(f.app.edit.browseState, 1);
        interrupt();
        EXPECT_EQ(f.app.edit.browseState, 0);
        EXPECT_FALSE(f.app.browse.videoTimer.isActive());
        EXPECT_EQ(shownGroup(), 5);
    }
}

TEST_F(BrowsingTest, UpAndDownKeysStepTheRightColumn)
{
    fillGroups({2, 5, 90});
    show(5);
    test::FakeWindowControl window;
    (void)keyReleased(f.app, window, vk::kUp, 0);
    EXPECT_EQ(shownGroup(), 90);
    (void)keyReleased(f.app, window, vk::kUp, 0);
    EXPECT_EQ(shownGroup(), 2);
    (void)keyReleased(f.app, window, vk::kDown, 0);
    EXPECT_EQ(shownGroup(), 90);
}

TEST_F(BrowsingTest, TheCentreColumnIsBrowsedOnlyInTwoGroupsMode)
{
    fillGroups({2, 5}, 3);
    writeSelection(librarySelectionPath(f.app.folders.data, Which::Centre), 3);
    // Control column 1 is refused outside two-groups mode, leaving 0.
    chooseControlColumn(f.app, 1); // not in two-groups mode: still the right column
    EXPECT_EQ(f.app.edit.controlColumn, 0);

    toggleTwoGroups(f.app);
    show(2, Which::Centre);
    chooseControlColumn(f.app, 1);
    EXPECT_EQ(f.app.edit.controlColumn, 1);
    // Next now steps the centre column within library 3 and leaves the right column at group 0.
    // The shown folder follows the library of the stepped column.
    recorderReleased(f.app, RecorderNext);
    EXPECT_EQ(shownGroup(Which::Centre), 5);
    EXPECT_EQ(f.app.groupView(Which::Right).group, 0);
    EXPECT_EQ(f.app.edit.showFolder, "/Data/Lib3");
}

TEST_F(BrowsingTest, NextEmptyGroupWrapsFrom99To0AndLeavesAFullLibraryAlone)
{
    fillGroups({97, 98, 99});
    // Starts from 99 each time and checks that the stored selection follows the view.
    auto nextEmptyFrom99 = [this] {
        show(99);
        nextEmptyGroup(f.app);
        const GroupView& view = f.app.groupView(Which::Right);
        EXPECT_EQ(readGroupSelection(view.folder, Which::Right), view.group);
        return view.group;
    };
    // With 97 to 99 filled, the search wraps past 99 to 0. Once 0 and 1 are filled, it stops at 2.
    EXPECT_EQ(nextEmptyFrom99(), 0);
    fillGroups({0, 1});
    EXPECT_EQ(nextEmptyFrom99(), 2);

    for (int g = 0; g < kGroupsPerLibrary; ++g)
        fillGroups({g});
    show(40);
    nextEmptyGroup(f.app);
    // When every group holds clips there is no empty group, so the view stays where it was.
    EXPECT_EQ(shownGroup(), 40);
}

TEST_F(BrowsingTest, AGroupNamedWithBlanksIsUntitledAndTheDialogSitsInTheWindowsCorner)
{
    fillGroups({4});
    show(4);
    // The window position, width and caption height fix the dialog's corner, which is checked
    // below.
    f.app.edit.windowPosition = {1500, 900};
    f.app.edit.windowWidth = 11940;
    f.app.frame.captionHeight = 300;
    const QString groupNames = libraryFolder(0) + kGroupNamesFile;
    struct Case {
        QString typed;
        QString shown;
    };
    // Blank or empty group names become Untitled, both in the label and in the stored record,
    // which is padded with spaces to kNameFieldSize.
    for (const Case& c : {Case{"Recipes", "Recipes"}, Case{"   ", "Untitled"}, Case{"", "Untitled"}}) {
        f.dialogs.highlightsAnswer = HighlightChoice{c.typed, true, false, 0x00FFFF};
        nameGroup(f.app);
        EXPECT_EQ(f.app.edit.showGroupName, (LabelView{c.shown, 0x00FFFF, true, false}));
        EXPECT_EQ(f.app.edit.column(ColumnKind::Group).header.caption, c.shown);
        const NameRecord stored = readNameRecord(groupNames, 4);
        EXPECT_EQ(stored.name, c.shown.toUtf8().leftJustified(kNameFieldSize, ' '));
        EXPECT_EQ(stored.highlight.bold, 1);
        EXPECT_EQ(stored.highlight.colour, 0x00FFFF);
    }
    EXPECT_EQ(f.dialogs.highlightsAsked.name, "Untitled"); // the dialog starts from the label
    // The dialog's bottom right is the window's right edge, and its top plus the caption height
    // plus 8148.
    EXPECT_EQ(f.dialogs.highlightsBottomRight, QPoint(1500 + 11940, 900 + 300 + 8148));
    // Naming does not pause capture.
    EXPECT_EQ(f.app.capture.pauses, 0);
}

TEST_F(BrowsingTest, NamingTheLibraryFromTheCentreRenamesBothLabelsWhenBothShowIt)
{
    writeSelection(librarySelectionPath(f.app.folders.data, Which::Right), 4);
    writeSelection(librarySelectionPath(f.app.folders.data, Which::Centre), 4);
    loadAllColumns(f.app);
    toggleTwoGroups(f.app);
    chooseControlColumn(f.app, 1);
    const QString libNames = f.app.folders.data + kLibNamesFile;

    struct Case {
        QString typed;
        QString stored; // blanks are kept for a library
    };
    // Unlike a group name, a blank library name is kept as typed; only an empty one becomes
    // Untitled.
    for (const Case& c : {Case{"Work", "Work"}, Case{"", "Untitled"}, Case{"  ", "  "}}) {
        f.dialogs.highlightsAnswer = HighlightChoice{c.typed, false, true, kWhite};
        nameLibrary(f.app);
        // Both sides show library 4, so both labels are renamed.
        for (const Which side : kBothSides)
            EXPECT_EQ(f.app.groupView(side).libName.caption, c.stored);
        EXPECT_EQ(f.app.edit.showLibName, (LabelView{c.stored, kWhite, false, true}));
        EXPECT_EQ(nameRecord(libNames, 4), c.stored.toUtf8().leftJustified(kNameFieldSize, ' '));
    }

    // Another library on the right keeps its own name.
    writeSelection(librarySelectionPath(f.app.folders.data, Which::Right), 6);
    // Rereading only the right selection moves that side to library 6, whose name record is
    // untouched.
    readLibrarySelections(f.app, {Which::Right});
    f.dialogs.highlightsAnswer = HighlightChoice{"Centre only", false, false, kWhite};
    nameLibrary(f.app);
    EXPECT_EQ(f.app.groupView(Which::Right).libName.caption, "Untitled");
    EXPECT_EQ(f.app.groupView(Which::Centre).libName.caption, "Centre only");
}

} // namespace
} // namespace tc
