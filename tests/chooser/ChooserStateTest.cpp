/*
 * Tests ChooserState, which lists libraries or groups for the right or centre column and loads the
 * chosen one. Each test builds a ChooserFixture whose App has real folders and name files, and
 * creates a chooser for one ChooserMode. It then drives the chooser with the calls a window would
 * make: presses, moves, releases, hovers, typed digits, Enter and drops. Finally it checks what
 * the chooser reports and what ends up in the App's group views and selection files. apply() loads
 * the chosen or current item into its view, while dropped() renumbers an item and updates views
 * and selections at once, before any apply().
 */
#include "chooser/ChooserState.h"

#include "chooser/ChooserFixture.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "store/ClipThumbFile.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using test::ChooserFixture;

// Releases the left button over item k, requires that this alone asks the chooser to close, then
// calls apply() so the view loads item k and its selection file is written.
void pick(ChooserState& chooser, int k)
{
    chooser.releasedOnItem(k, ChooserButton::Left);
    EXPECT_TRUE(chooser.closeRequested());
    chooser.apply();
}

TEST(ChooserStateTest, OpensOnTheCurrentItemWithTheChooserNames)
{
    ChooserFixture f;
    f.nameRecord(f.libNames(), 2, "Work");
    // A stored name that reads like a default library label is listed blank, as the item(3) check
    // below expects, while a real name such as "Work" is shown as stored.
    f.nameRecord(f.libNames(), 3, "z - Library 3");
    f.app.groupView(Which::Right).library = 5;
    ChooserState chooser(f.app, ChooserMode::LibraryRight);
    EXPECT_EQ(chooser.caption(), " Tamber Clips - Selecting library for right column");
    // The chooser starts on the column's current library, 5 here, with the pointer on it too.
    EXPECT_EQ(chooser.current(), 5);
    EXPECT_EQ(chooser.pointerItem(), 5);
    EXPECT_EQ(chooser.item(2).caption, "Work");
    EXPECT_EQ(chooser.item(3).caption, "");
    EXPECT_EQ(chooser.item(5).caption, "Untitled"); // the current one, blank
    EXPECT_EQ(chooser.item(6).caption, "");
    // In this library mode the chooser is placed where the edit window is.
    EXPECT_EQ(chooser.placement(), f.app.edit.windowPosition);
    // A group chooser for the centre column reports no placement at all.
    EXPECT_FALSE(ChooserState(f.app, ChooserMode::GroupCentre).placement());
}

// Mode and pick -> what is loaded and written.
TEST(ChooserStateTest, PickingLoadsTheViewAndWritesTheSelection)
{
    // Each row gives a mode and the item picked in it, then what should follow: the right view's
    // library and group (library, group) and the centre view's (library2, group2). The last field
    // names the column whose slot 0 shows the clip of library 7, or None when the pick stayed in
    // library 0.
    struct Case {
        const char* what;
        ChooserMode mode;
        int pick;
        int library, library2, group, group2; // after
        bool sameFolders;
        ColumnKind shows;  // the column that shows the picked clip
    };
    // Worked row: LibraryRight picking 7 sets the right view to library 7, reads group 4 back from
    // library 7's right selection file, and the Group column's slot 0 shows "in library 7". The
    // centre view stays on library 0, group 0.
    const Case cases[] = {
        {"library for the right column", ChooserMode::LibraryRight, 7, 7, 0, 4, 0, false, ColumnKind::Group},
        {"group for the right column", ChooserMode::GroupRight, 4, 0, 0, 4, 0, true, ColumnKind::None},
        {"library for the centre column", ChooserMode::LibraryCentre, 7, 0, 7, 0, 4, false, ColumnKind::Palette},
        {"group for the centre column", ChooserMode::GroupCentre, 4, 0, 0, 0, 4, true, ColumnKind::None},
    };
    // A fresh fixture per row keeps one row's folder and selection writes out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooserFixture f;
        f.app.edit.twoGroupsMode = true;
        // The same group and slot in libraries 7 and 0 get different captions, so the slot check
        // below shows which library was loaded.
        f.putClip(7, 4, 0, "in library 7");
        f.putClip(0, 4, 0, "in library 0");
        // Library 7's selection files point both columns at group 4, and a library pick is
        // expected to restore that group from them.
        writeSelection(groupSelectionPath(f.libraryFolder(7), Which::Right), 4);
        writeSelection(groupSelectionPath(f.libraryFolder(7), Which::Centre), 4);

        ChooserState chooser(f.app, c.mode);
        pick(chooser, c.pick);

        EXPECT_EQ(f.app.groupView(Which::Right).library, c.library);
        EXPECT_EQ(f.app.groupView(Which::Centre).library, c.library2);
        // The library selections go to the App's data folder, one per column, and must match the
        // loaded views.
        EXPECT_EQ(readLibrarySelection(f.app.folders.data, Which::Right), c.library);
        EXPECT_EQ(readLibrarySelection(f.app.folders.data, Which::Centre), c.library2);
        EXPECT_EQ(f.app.groupView(Which::Right).folder, f.libraryFolder(c.library));
        EXPECT_EQ(f.app.groupView(Which::Centre).folder, f.libraryFolder(c.library2));
        EXPECT_EQ(f.app.groupView(Which::Right).group, c.group);
        EXPECT_EQ(f.app.groupView(Which::Centre).group, c.group2);
        // The group selections are read from each view's own library folder.
        EXPECT_EQ(readGroupSelection(f.app.groupView(Which::Right).folder, Which::Right), c.group);
        EXPECT_EQ(readGroupSelection(f.app.groupView(Which::Centre).folder, Which::Centre), c.group2);
        // A group pick stays in library 0, so its column shows library 0's clip in slot 0.
        if (c.shows != ColumnKind::None)
            EXPECT_EQ(f.app.edit.slot(c.shows, 0).caption, "in library 7");
        else
            EXPECT_EQ(f.app.edit.slot(c.mode == ChooserMode::GroupRight ? ColumnKind::Group : ColumnKind::Palette, 0).caption,
                      "in library 0");
        // A pick leaves the name file of the list it was made from on disk: the library names in a
        // library mode, otherwise library 0's group names.
        EXPECT_TRUE(QFile::exists(c.mode == ChooserMode::LibraryRight || c.mode == ChooserMode::LibraryCentre
                                      ? f.libNames()
                                      : f.groupNames(0)));
    }
}

TEST(ChooserStateTest, PickingTheOtherViewsLibraryGivesBothViewsOneFolder)
{
    ChooserFixture f;
    f.app.edit.twoGroupsMode = true;
    f.app.groupView(Which::Right).library = 3;
    // The right view already shows library 3, and the centre column now picks the same library.
    ChooserState chooser(f.app, ChooserMode::LibraryCentre);
    pick(chooser, 3);
    // Both views must then use one folder and one library caption, not two copies of library 3.
    EXPECT_EQ(f.app.groupView(Which::Right).folder, f.app.groupView(Which::Centre).folder);
    EXPECT_EQ(f.app.groupView(Which::Right).libName.caption, f.app.groupView(Which::Centre).libName.caption);
}

TEST(ChooserStateTest, ClosingWithoutAPickReloadsTheCurrentItem)
{
    ChooserFixture f;
    // Group 6 has no name record, so its reloaded caption reads "Untitled".
    f.app.groupView(Which::Right).group = 6;
    ChooserState chooser(f.app, ChooserMode::GroupRight);
    // apply() with nothing picked still reloads the current group and rewrites its selection file.
    chooser.apply();
    EXPECT_EQ(f.app.groupView(Which::Right).group, 6);
    EXPECT_EQ(readGroupSelection(f.app.groupView(Which::Right).folder, Which::Right), 6);
    EXPECT_EQ(f.app.groupView(Which::Right).groupName.caption, "Untitled");
}

TEST(ChooserStateTest, TypedNumbersPickAnItem)
{
    struct Case {
        const char* what;
        const char* digits;
        bool pointerShown;
        int picked; // after Enter; -1: Enter does nothing
    };
    // Typed numbers are one-based and items zero-based, so "42" points at item 41. At most two
    // digits make a number: in "123" the 3 starts over and points at item 2. A lone 0 leaves the
    // pointer on the current item 5 but hides it, and a leading 0 is dropped, so "07" gives item
    // 6. Enter with nothing typed neither closes the chooser nor moves off item 5.
    const Case cases[] = {
        {"4, 2 picks item 42", "42", true, 41},
        {"1, 0, 0 picks item 100", "100", true, 99},
        {"a third digit starts a new number", "123", true, 2},
        {"a lone 0 keeps the selection, hiding the pointer", "0", false, 5},
        {"7 picks item 7", "7", true, 6},
        {"0 then 7 picks item 7", "07", true, 6},
        {"nothing typed: Enter does nothing", "", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooserFixture f;
        f.app.groupView(Which::Right).library = 5;
        ChooserState chooser(f.app, ChooserMode::LibraryRight);
        for (const char* d = c.digits; *d; ++d)
            chooser.digitTyped(*d - '0');
        EXPECT_EQ(chooser.pointerShown(), c.pointerShown);
        // Where Enter does nothing, both the pointer and the library loaded by apply() stay on the
        // current item 5.
        const int loaded = c.picked >= 0 ? c.picked : 5;
        EXPECT_EQ(chooser.pointerItem(), loaded);
        chooser.enterTyped();
        // Enter asks to close whenever some digit was typed, even the lone 0.
        EXPECT_EQ(chooser.closeRequested(), c.picked >= 0);
        chooser.apply();
        EXPECT_EQ(f.app.groupView(Which::Right).library, loaded);
    }
}

TEST(ChooserStateTest, ARenumberedGroupTakesItsFilesNamesAndSelection)
{
    ChooserFixture f;
    // Group 3 has clips in slots 0 and 12, and group 37 shares its leading digit.
    f.putClip(0, 3, 0, "first");
    f.putClip(0, 3, 12, "second");
    f.putClip(0, 37, 0, "another group");
    f.nameRecord(f.groupNames(0), 3, "Three");
    // Group 7 has a name but no clips, so it is a free target for the drop.
    f.nameRecord(f.groupNames(0), 7, "Old seven");
    f.app.groupView(Which::Right).group = 3;
    ChooserState chooser(f.app, ChooserMode::GroupRight);
    ASSERT_EQ(chooser.item(3).caption, "Three");

    // Dropping item 3 on item 7 renumbers group 3 to 7 right away.
    ASSERT_TRUE(chooser.dropped(3, 7));

    // Group 3's clip and thumb files are renamed to group 7, while group 37's files keep their
    // names, so only the exact number moved.
    EXPECT_EQ(f.files(0), QStringList({"Group37.0", "Group7.0", "Group7.12", "Thumb37.0", "Thumb7.0", "Thumb7.12"}));
    // The name record moves with the group and replaces the old name of 7, and record 3 is left
    // blank.
    EXPECT_EQ(f.shownName(f.groupNames(0), 7), "Three");
    EXPECT_EQ(f.shownName(f.groupNames(0), 3), "");
    EXPECT_EQ(chooser.item(3).caption, "");
    // The right view was on group 3, so it follows to 7 and its selection file is rewritten before
    // apply().
    EXPECT_EQ(f.app.groupView(Which::Right).group, 7);
    EXPECT_EQ(readGroupSelection(f.app.groupView(Which::Right).folder, Which::Right), 7);
    chooser.apply();
    EXPECT_EQ(f.app.groupView(Which::Right).group, 7);
    // After apply() the renumbered group shows its slot-12 clip in the Group column.
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Group, 12).caption, "second");
}

TEST(ChooserStateTest, AGroupIsNotRenumberedOntoAGroupWithClips)
{
    ChooserFixture f;
    f.putClip(0, 3, 0, "mine");
    // Group 7 holds a clip, so dropping group 3 onto it is refused.
    f.putClip(0, 7, 29, "theirs");
    f.nameRecord(f.groupNames(0), 3, "Three");
    ChooserState chooser(f.app, ChooserMode::GroupRight);
    const QStringList before = f.files(0);
    EXPECT_FALSE(chooser.dropped(3, 7));
    // Dropping an item on its own number is refused as well.
    EXPECT_FALSE(chooser.dropped(3, 3));
    // A refused drop leaves files, captions and name records as they were.
    EXPECT_EQ(f.files(0), before);
    EXPECT_EQ(chooser.item(3).caption, "Three");
    EXPECT_EQ(f.shownName(f.groupNames(0), 3), "Three");
}

TEST(ChooserStateTest, ARenumberedGroupOfTheSharedLibraryMovesTheCentreSelectionToo)
{
    ChooserFixture f;
    f.app.edit.twoGroupsMode = true;
    f.putClip(0, 2, 0, "clip");
    // Both views show group 2 of the same library, 0 by default.
    f.app.groupView(Which::Right).group = 2;
    f.app.groupView(Which::Centre).group = 2;
    ChooserState chooser(f.app, ChooserMode::GroupCentre);
    // Renumbering from the centre chooser moves the right view too, because both views show that
    // group.
    ASSERT_TRUE(chooser.dropped(2, 9));
    EXPECT_EQ(f.app.groupView(Which::Right).group, 9);
    EXPECT_EQ(f.app.groupView(Which::Centre).group, 9);
    EXPECT_EQ(readGroupSelection(f.app.groupView(Which::Right).folder, Which::Right), 9);
}

TEST(ChooserStateTest, ALibraryIsRenumberedOnlyOntoAFreeNumber)
{
    ChooserFixture f;
    f.putClip(2, 0, 0, "kept");
    f.nameRecord(f.libNames(), 2, "Two");
    f.app.groupView(Which::Right).library = 2;
    // The right view points at library 2's folder, so the move below must carry the view along.
    f.app.groupView(Which::Right).folder = f.libraryFolder(2);
    // Library 5 has a folder, even an empty one, so it is not free.
    QDir().mkpath(f.libraryFolder(5)); // empty, but there
    ChooserState chooser(f.app, ChooserMode::LibraryRight);

    // Neither a target with a folder nor a source without one can be renumbered, and nothing
    // changes.
    EXPECT_FALSE(chooser.dropped(2, 5));
    EXPECT_FALSE(chooser.dropped(40, 41)); // library 40 has no folder
    EXPECT_TRUE(QFile::exists(f.libraryFolder(2) + "Group0.0"));
    EXPECT_EQ(f.app.groupView(Which::Right).library, 2);
    EXPECT_EQ(chooser.item(2).caption, "Two");

    // Library 6 has no folder, so the whole folder of library 2 moves there with its clips.
    ASSERT_TRUE(chooser.dropped(2, 6));
    EXPECT_FALSE(QFile::exists(f.libraryFolder(2)));
    EXPECT_TRUE(QFile::exists(f.libraryFolder(6) + "Group0.0"));
    // The library's name record moves from 2 to 6.
    EXPECT_EQ(f.shownName(f.libNames(), 6), "Two");
    EXPECT_EQ(f.shownName(f.libNames(), 2), "");
    // Only the right view showed library 2; it follows to 6 and the selection file records 6,
    // while the centre view stays on 0.
    EXPECT_EQ(f.app.groupView(Which::Right).library, 6);
    EXPECT_EQ(f.app.groupView(Which::Centre).library, 0);
    EXPECT_EQ(f.app.groupView(Which::Right).folder, f.libraryFolder(6));
    EXPECT_EQ(readLibrarySelection(f.app.folders.data, Which::Right), 6);
    chooser.apply();
    EXPECT_EQ(f.app.groupView(Which::Right).library, 6);
}

TEST(ChooserStateTest, NamingAnItemWritesItsRecord)
{
    ChooserFixture f;
    // The last argument sets the record's bold flag, which the dialog must receive.
    f.nameRecord(f.groupNames(0), 4, "Before", 1);
    ChooserState chooser(f.app, ChooserMode::GroupRight);
    // The chooser window's position anchors where the highlights dialog opens.
    chooser.setWindowPosition({1500, 3000});
    const Colour yellow = kHighlightColours[3];
    f.dialogs.highlightsAnswer = HighlightChoice{"Renamed", false, true, yellow};

    // A right-button release opens the highlights dialog through the fixture's dialogs instead of
    // picking the item.
    chooser.releasedOnItem(4, ChooserButton::Right);

    EXPECT_FALSE(chooser.closeRequested());
    EXPECT_EQ(f.dialogs.highlightsAsked.name, "Before");
    EXPECT_TRUE(f.dialogs.highlightsAsked.bold);
    // The dialog opens 492 right of the window and 60 down, plus 300 per item above item 4: 3000 +
    // 60 + 1200 = 4260.
    EXPECT_EQ(f.dialogs.highlightsTopLeft, QPoint(1500 + 492, 3000 + 60 + 4 * 300));
    // The dialog may reach down to 8088 below the window's top.
    EXPECT_EQ(f.dialogs.highlightsBottomLimit, 3000 + 8088);
    QFile file(f.groupNames(0));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The names file keeps its fixed size after the write.
    ASSERT_EQ(bytes.size(), kNameFileSize);
    // Item 4's record starts at 4 record sizes into the file.
    const QByteArray record = bytes.mid(4 * kNameRecordSize, kNameRecordSize);
    // The expected record is the name padded with blanks to the name field, then four fixed bytes,
    // then the colour's four bytes in memory order.
    QByteArray expected = QByteArray("Renamed").leftJustified(kNameFieldSize, ' ');
    expected += QByteArray::fromHex("0000ffff");
    expected += QByteArray(reinterpret_cast<const char*>(&yellow), 4);
    EXPECT_EQ(record.toHex(), expected.toHex());
}

TEST(ChooserStateTest, ANameClearedInTheDialogBecomesUntitledOnlyIfThereWasOne)
{
    ChooserFixture f;
    f.nameRecord(f.libNames(), 8, "Named");
    ChooserState chooser(f.app, ChooserMode::LibraryRight);
    f.dialogs.highlightsAnswer = HighlightChoice{"", false, false, kWhite};
    // Items 8 and 9 both get an empty name from the dialog, but only item 8 had a name.
    chooser.releasedOnItem(8, ChooserButton::Right);
    chooser.releasedOnItem(9, ChooserButton::Right);
    // A cleared name becomes "Untitled" only where a name existed, and item 9 stays blank both in
    // the list and in the file.
    EXPECT_EQ(chooser.item(8).caption, "Untitled");
    EXPECT_EQ(chooser.item(9).caption, "");
    EXPECT_EQ(f.shownName(f.libNames(), 8), "Untitled");
}

TEST(ChooserStateTest, APressMovedOverAnEmptyItemPicksNothing)
{
    ChooserFixture f;
    f.nameRecord(f.libNames(), 1, "One");
    ChooserState chooser(f.app, ChooserMode::LibraryRight);
    // Item 2 has no name, so a press there cannot become a drag however far it moves.
    chooser.pressedOnItem(2, {0, 0});
    EXPECT_FALSE(chooser.movedWithButton(2, {100, 0}));
    chooser.releasedOnItem(2, ChooserButton::Left);
    // Releasing on an empty item does not pick it.
    EXPECT_FALSE(chooser.closeRequested());
    // A named item becomes a drag only past the drag distance.
    chooser.pressedOnItem(1, {1000, 1000});
    // The drag distance is checked per axis: 20 along each axis, about 28 in a straight line, is
    // no drag, but 21 along one axis is.
    EXPECT_FALSE(chooser.movedWithButton(1, {1020, 980}));
    EXPECT_TRUE(chooser.movedWithButton(1, {1021, 1000}));
}

TEST(ChooserStateTest, ANumberPickedInALibraryModeAsksForTheGroupChooser)
{
    ChooserFixture f;
    ChooserState libraries(f.app, ChooserMode::LibraryCentre);
    // In a library mode a number release asks for the group chooser to follow.
    libraries.releasedOnNumber(3, ChooserButton::Left);
    EXPECT_TRUE(libraries.groupChooserRequested());
    libraries.apply();
    // apply() still loads the chosen library 3 into the centre view.
    EXPECT_EQ(f.app.groupView(Which::Centre).library, 3);
    ChooserState groups(f.app, ChooserMode::GroupRight);
    groups.releasedOnNumber(3, ChooserButton::Left);
    // In a group mode the same release closes the chooser instead.
    EXPECT_FALSE(groups.groupChooserRequested());
    EXPECT_TRUE(groups.closeRequested());
}

TEST(ChooserStateTest, HoverShowsTheHelpOfWhatIsUnderThePointer)
{
    ChooserFixture f;
    f.nameRecord(f.groupNames(0), 1, "One");
    ChooserState chooser(f.app, ChooserMode::GroupRight);
    chooser.hoverItem(1, false);
    EXPECT_EQ(chooser.hovered(), 1);
    // A named group under the pointer offers both select and arrange.
    EXPECT_EQ(chooser.helpText(), " CLICK = Select Group. DRAG = Arrange.");
    chooser.hoverItem(1, true);
    // With the second argument true the arrange hint is left out.
    EXPECT_EQ(chooser.helpText(), " CLICK = Select Group.");
    chooser.hoverItem(50, false);
    // An item with no name gets the general prompt.
    EXPECT_EQ(chooser.helpText(), " CLICK names or numbers to select group.");
    ChooserState libraries(f.app, ChooserMode::LibraryRight);
    libraries.hoverItem(0, true); // the current library shows "Untitled"
    EXPECT_EQ(libraries.helpText(), " CLICK = Select library and go directly to choose group window.");
}

} // namespace
} // namespace tc
