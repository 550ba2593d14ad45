/*
 * These tests cover the search panel's text search over libraries, groups and slots. The fixture
 * shows group 5 of library 2, saved as the right-hand selection, with a clip in slot 0. putClip
 * writes a clip file plus a thumb file whose text is what gets searched. Each findNext runs a
 * TextSearch whose end is signalled by ended. A match switches the right group view, moves the
 * pointer to the slot and keeps a resume place one slot further on. When nothing is left, "Search
 * complete !" appears and the saved group comes back. Closing the panel also restores that group
 * and stops a running search.
 */
#include "window/Search.h"

#include "columns/ColumnLoading.h"
#include "core/ApplicationTitle.h"
#include "core/CaptureState.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "core/KeyState.h"
#include "core/WindowFrame.h"
#include "window/FakeWindowControl.h"
#include "window/KeyHandling.h"
#include "store/SelectionFiles.h"
#include "support/AppFixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tc {
namespace {

using P = LibraryPlace;

struct SearchTest : ::testing::Test {
    // The selections are written before loadAllColumns so the view opens on library 2, group 5.
    // The window position and caption height feed the pointer arithmetic, which is in twips.
    SearchTest()
    {
        // The user looks at group 5 of library 2.
        writeSelection(librarySelectionPath(f.app.folders.data, Which::Right), 2);
        createFolder(lib(2));
        writeSelection(groupSelectionPath(lib(2), Which::Right), 5);
        putClip(2, 5, 0, "shown before");
        loadAllColumns(f.app);
        f.app.edit.windowPosition = {1500, 3000};
        f.app.frame.captionHeight = 300;
    }
    QString lib(int library) const { return libraryFolderOf(f.app.folders.data, library); }
    void putClip(int library, int group, int slot, const QByteArray& text)
    {
        createFolder(lib(library));
        const ClipPaths paths = groupClipPaths(lib(library), group, slot);
        ASSERT_TRUE(writeWholeFile(paths.clipFile, "clip"));
        // The thumb holds the searchable text, with a trailer made from its first 46 bytes.
        ASSERT_TRUE(writeClipThumbFile(paths.thumbFile, text, captureTrailer(text.left(46))));
    }
    // One FindNext, to its end.
    void findNext(TextSearch& search, const QString& text)
    {
        // The spy exists before findNext so no emission is missed. Blank text starts no worker, so
        // the test waits only while the search is running; otherwise the wait would sit out its
        // whole timeout.
        QSignalSpy ended(&search, &TextSearch::ended);
        search.findNext(text);
        if (search.running()) {
            ASSERT_TRUE(ended.wait(10000));
        }
    }
    void findNext(const QString& text) { findNext(search, text); }
    P shown() const
    {
        // The view knows only a library and a group, so the place it reports always has slot 0.
        const GroupView& view = f.app.groupView(Which::Right);
        return {view.library, view.group, 0};
    }
    QString caption(int slot) const { return f.app.edit.slot(ColumnKind::Group, slot).caption; }
    qint16 storedLibrary() { return SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini")).library; }

    test::AppFixture f;
    TextSearch search{f.app};
};

TEST_F(SearchTest, EachEnterShowsTheNextMatchAndTheLastOneEndsWithTheColumnPutBack)
{
    // Matching ignores case: "TAMARIND" finds both "Tamarind" and "tamarind".
    putClip(3, 7, 12, "the word Tamarind");
    putClip(3, 7, 11, "no match");
    putClip(40, 0, 29, "tamarind again");
    openSearch(f.app);
    const SearchState& s = f.app.edit.search;
    EXPECT_EQ(s.savedLibrary, 2);
    EXPECT_EQ(s.savedGroup, 5);

    findNext("TAMARIND");
    EXPECT_EQ(shown(), (P{3, 7, 0}));
    EXPECT_EQ(caption(12), "the word Tamarind");
    EXPECT_EQ(peekSelection(groupSelectionPath(lib(3), Which::Right)), 7);
    // Window left + group column + slot + 1200 twips; window top + caption + slot top + 50.
    EXPECT_EQ(f.windows.pointerPosition(),
              QPoint((1500 + 5472 + 36 + 1200 + 7) / 15, (3000 + 300 + 432 + 252 * 12 + 50 + 7) / 15));
    EXPECT_EQ(f.windows.pointerPosition(), groupSlotPointerPosition(f.app, 12));
    // The resume place is one slot past the match, here slot 13.
    EXPECT_EQ(s.resume, (P{3, 7, 13}));

    findNext("TAMARIND");
    EXPECT_EQ(shown(), (P{40, 0, 0}));
    EXPECT_EQ(f.windows.pointerPosition(), groupSlotPointerPosition(f.app, 29));
    // Slot 29 is a group's last slot, so the resume place moves on to slot 0 of group 1.
    EXPECT_EQ(s.resume, (P{40, 1, 0})) << "the last slot of a group goes on at the next group";
    EXPECT_TRUE(f.notice.shown.isEmpty());

    findNext("TAMARIND");
    ASSERT_EQ(f.notice.shown.size(), 1);
    EXPECT_EQ(f.notice.shown[0].title, applicationTitle());
    EXPECT_EQ(f.notice.shown[0].text, "Search complete !");
    EXPECT_EQ(f.shell.asteriskSounds, 1);
    // Swallowing the key keeps the keystroke that closes the message from starting a new search.
    EXPECT_TRUE(f.app.keys.swallowNextKey) << "the key that closes the message starts no search";
    EXPECT_EQ(f.app.capture.pauses, 0) << "the capture goes on once the message is closed";
    // Once the search ends, the group shown before is back, in the view, in the selection file and
    // in the stored library.
    EXPECT_EQ(shown(), (P{2, 5, 0}));
    EXPECT_EQ(caption(0), "shown before");
    EXPECT_EQ(peekSelection(groupSelectionPath(lib(2), Which::Right)), 5);
    EXPECT_EQ(storedLibrary(), 2);
    EXPECT_EQ(s.resume, (P{}));
    EXPECT_TRUE(s.selectText);
    EXPECT_TRUE(s.open) << "the panel stays open";
}

TEST_F(SearchTest, AMatchInTheVeryLastSlotLeavesNothingForTheNextEnter)
{
    putClip(99, 99, 29, "last of all");
    openSearch(f.app);
    findNext("of all");
    EXPECT_EQ(shown(), (P{99, 99, 0}));
    // A match in the very last slot sets the resume place past the last library, {100,0,0}. The
    // next Enter finds nothing and ends the search.
    EXPECT_EQ(f.app.edit.search.resume, (P{100, 0, 0}));
    findNext("of all");
    EXPECT_EQ(f.notice.shown.size(), 1);
    EXPECT_EQ(shown(), (P{2, 5, 0}));
}

TEST_F(SearchTest, ANewOrClickedTextStartsAgainAtLibraryZero)
{
    putClip(1, 0, 0, "alpha beta");
    putClip(9, 0, 0, "alpha");
    openSearch(f.app);
    findNext("alpha");
    findNext("alpha");
    EXPECT_EQ(shown(), (P{9, 0, 0}));
    // Changing or clicking the text clears the resume place, so the next search starts at library
    // 0 again. The same text, unchanged, carries on from where it stopped.
    searchTextChanged(f.app);
    findNext("beta");
    EXPECT_EQ(shown(), (P{1, 0, 0}));
    findNext("alpha");
    EXPECT_EQ(shown(), (P{9, 0, 0})) << "the same text goes on";
    searchTextClicked(f.app);
    findNext("alpha");
    EXPECT_EQ(shown(), (P{1, 0, 0}));
    EXPECT_TRUE(f.notice.shown.isEmpty());
}

TEST_F(SearchTest, ABlankTextDoesNothingNotEvenTheMessage)
{
    openSearch(f.app);
    // A resume place is set so the test can show that blank text leaves it alone.
    f.app.edit.search.resume = {4, 4, 4};
    for (const QString text : {"", "   "}) {
        findNext(text);
        EXPECT_FALSE(search.running());
    }
    EXPECT_TRUE(f.notice.shown.isEmpty());
    EXPECT_EQ(f.app.edit.search.resume, (P{4, 4, 4}));
}

TEST_F(SearchTest, ClosingThePanelStopsARunningSearchAtItsNextPiece)
{
    for (int slot = 0; slot < 30; ++slot)
        putClip(1, 0, slot, "hay");
    putClip(50, 0, 0, "needle");
    // The second argument of 0 makes each piece of work one step. That gives the close a chance to
    // land while the search is still running.
    TextSearch slow(f.app, 0); // pieces of one step each
    openSearch(f.app);
    QSignalSpy ended(&slow, &TextSearch::ended);
    slow.findNext("needle");
    ASSERT_TRUE(slow.running());
    // Closing the panel ends the running search, which emits ended. No match is shown, the pointer
    // is not moved and the resume place is cleared.
    closeSearch(f.app);
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_FALSE(slow.running());
    EXPECT_EQ(shown(), (P{2, 5, 0}));
    EXPECT_TRUE(f.notice.shown.isEmpty());
    EXPECT_EQ(f.app.edit.search.resume, (P{}));
    EXPECT_EQ(f.windows.pointerPosition(), QPoint());
}

TEST_F(SearchTest, TheLookingRunsOffTheWindowsThreadAndItsResultIsShownOnIt)
{
    putClip(7, 3, 4, "needle");
    openSearch(f.app);
    QSignalSpy ended(&search, &TextSearch::ended);
    search.findNext("needle");
    // findNext returns before the looking ends; the view and the resume place change only when
    // ended arrives.
    ASSERT_TRUE(search.running()) << "Enter returns before the looking ends";
    EXPECT_EQ(shown(), (P{2, 5, 0}));
    EXPECT_EQ(f.app.edit.search.resume, (P{}));
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(ended.size(), 1);
    EXPECT_EQ(shown(), (P{7, 3, 0}));
    EXPECT_EQ(f.app.edit.search.resume, (P{7, 3, 5}));
}

// Library 1 matches at once, while library 0 has 300 clips to read. Results must still come in
// library order, so library 0's match in its last slot is shown first.
TEST_F(SearchTest, AMatchFoundEarlyInALaterLibraryWaitsForTheLibrariesBeforeIt)
{
    // Library 0 takes long to read, library 1 matches at once.
    for (int group = 0; group < 10; ++group)
        for (int slot = 0; slot < 30; ++slot)
            putClip(0, group, slot, group == 9 && slot == 29 ? "needle last" : "hay");
    putClip(1, 0, 0, "needle first");
    openSearch(f.app);
    findNext("needle");
    EXPECT_EQ(shown(), (P{0, 9, 0}));
    findNext("needle");
    EXPECT_EQ(shown(), (P{1, 0, 0}));
}

TEST_F(SearchTest, AStoppedOrDestroyedSearchChangesNothingAfterwards)
{
    for (int slot = 0; slot < 30; ++slot)
        putClip(1, 0, slot, "hay");
    putClip(50, 0, 0, "needle");
    openSearch(f.app);
    {
        // Destroying a TextSearch mid-run stops its worker and waits for it. Nothing from that
        // worker may reach the app later.
        TextSearch doomed(f.app, 0);
        doomed.findNext("needle");
        ASSERT_TRUE(doomed.running());
    } // gone while its worker looks: the worker is stopped and waited for
    QSignalSpy ended(&search, &TextSearch::ended);
    search.findNext("needle");
    // stop emits ended at once, without any wait, and the search is no longer running.
    search.stop();
    EXPECT_EQ(ended.size(), 1);
    EXPECT_FALSE(search.running());
    // Whatever the workers had found or posted is dropped: a later search runs on its own.
    putClip(60, 0, 0, "marker");
    // Only the new search's result appears: nothing queued by the stopped workers changes the view
    // or the resume place.
    findNext("marker");
    EXPECT_EQ(ended.size(), 2);
    EXPECT_EQ(shown(), (P{60, 0, 0}));
    EXPECT_EQ(f.app.edit.search.resume, (P{60, 0, 1}));
    EXPECT_TRUE(f.notice.shown.isEmpty());
}

TEST_F(SearchTest, OpeningRemembersTheGroupAndClosingPutsItBack)
{
    openSearch(f.app);
    SearchState& s = f.app.edit.search;
    EXPECT_TRUE(s.open && s.emptyText && s.focusText);
    // The panel is marked open with a resume place, so the second openSearch meets a panel that is
    // already open.
    s = {.open = true, .resume = {3, 3, 3}, .savedLibrary = 2, .savedGroup = 5};
    openSearch(f.app);
    EXPECT_TRUE(s.selectText && s.focusText);
    EXPECT_FALSE(s.emptyText) << "an open panel keeps its text";
    EXPECT_EQ(s.resume, (P{3, 3, 3}));

    putClip(6, 1, 0, "elsewhere");
    findNext("elsewhere");
    ASSERT_EQ(shown(), (P{6, 1, 0}));
    closeSearch(f.app);
    EXPECT_FALSE(s.open);
    EXPECT_EQ(shown(), (P{2, 5, 0}));
    EXPECT_EQ(caption(0), "shown before");
    EXPECT_EQ(storedLibrary(), 2);
}

TEST_F(SearchTest, KeysWhileThePanelIsClosedAndOpen)
{
    constexpr int kA = 65;
    struct Case {
        const char* what;
        bool open;
        int key;
        bool swallow = false;
        bool openAfter;
        bool findNext = false;
    };
    // Fields left out default to not swallowed and no findNext. openAfter is the panel state
    // expected after the key.
    const Case cases[] = {
        {"Space opens the panel", false, vk::kSpace, false, true},
        {"a swallowed Space does not", false, vk::kSpace, true, false},
        {"Enter without the panel searches nothing", false, vk::kEnter, false, false},
        {"Space in the open box is a space", true, vk::kSpace, false, true},
        {"a letter in the open box pastes nothing", true, kA, false, true},
        {"Enter searches", true, vk::kEnter, false, true, true},
        {"Esc closes the panel and keeps the window", true, vk::kEscape, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs on its own fixture and window, so no case inherits state from another.
        test::AppFixture fixture;
        test::FakeWindowControl window;
        loadAllColumns(fixture.app);
        fixture.app.edit.letterColumn = ColumnKind::Clipboard;
        if (c.open)
            openSearch(fixture.app);
        fixture.app.keys.swallowNextKey = c.swallow;
        const KeyOutcome outcome = keyReleased(fixture.app, window, c.key, 0);
        EXPECT_EQ(fixture.app.edit.search.open, c.openAfter);
        EXPECT_EQ(outcome.findNext, c.findNext);
        EXPECT_FALSE(outcome.paste);
        // No key here may minimize the window, and that includes Esc.
        EXPECT_EQ(window.minimized, 0);
    }
}

} // namespace
} // namespace tc
