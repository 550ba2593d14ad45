/*
 * Checks deleteDragSource for each kind of drag source: which files go, and how labels, highlight
 * backgrounds, lastClipSlot, transferStop, library selections and stored settings follow.
 * dropOnTrash sets app.columns.drag the way a drop on the trash would, using slot -1 for a whole
 * column or library, and then deletes. The clipboard closes up behind a deleted clip, while
 * palettes and groups leave an empty slot. Deleting a library asks the user first, and the views
 * then move to the lowest-numbered named library. Clips whose files cannot be removed must keep
 * their labels.
 */
#include "window/Deletion.h"

#include "columns/ColumnLoading.h"
#include "columns/SlotHighlighting.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "store/NameFiles.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace tc {
namespace {

constexpr Colour kYellow = 0x00FFFF; // one of the highlight colours

// Both library selection files are written before anything reloads. Then every column reloads, the
// second group only in two-groups mode, and so do the name panels, so both views show the new
// libraries.
void showLibraries(App& app, int right, int centre)
{
    writeSelection(librarySelectionPath(app.folders.data, Which::Right), qint16(right));
    writeSelection(librarySelectionPath(app.folders.data, Which::Centre), qint16(centre));
    loadAllColumns(app);
    if (app.edit.twoGroupsMode)
        loadSecondGroup(app);
    refreshNamePanels(app);
}

struct DeletionTest : ::testing::Test {
    DeletionTest() { loadAllColumns(f.app); }

    // Static so the fixture-less LibraryDeletion test can call it. The clip file holds "img " plus
    // the name, so a later read tells which clip sits in a slot after a shift. The thumb carries
    // the name as caption and the colour as background.
    static void writeClip(const ClipPaths& paths, const QByteArray& name, Colour colour = kWhite)
    {
        test::writeFile(paths.clipFile, "img " + name);
        test::AppFixture::writeThumb(paths.thumbFile, name, qint32(colour));
    }
    // Clipboard clips "c0".."c<n-1>", the odd ones highlighted yellow.
    void fillClipboard(int count)
    {
        // Leftover Clip* files, the column labels and the highlight are wiped first, so the
        // clipboard holds exactly `count` clips even when one test calls this several times.
        QDir folder(f.app.folders.clipboard);
        for (const QString& name : folder.entryList({QStringLiteral("Clip*")}, QDir::Files))
            folder.remove(name);
        f.app.edit.emptyColumn(ColumnKind::Clipboard);
        f.app.columns.slotHighlight = {};
        for (int n = 0; n < count; ++n)
            writeClip(clipboardClipPaths(f.app.folders.clipboard, n), "c" + QByteArray::number(n), n % 2 ? kYellow : kWhite);
        loadAllColumns(f.app);
    }
    // Sets the drag kind and source slot as a drop on the trash would, then runs the deletion.
    void dropOnTrash(DragKind kind, int slot)
    {
        f.app.columns.drag.kind = kind;
        f.app.columns.drag.slot = qint16(slot);
        deleteDragSource(f.app);
    }
    const SlotView& slot(ColumnKind column, int n) const { return f.app.edit.slot(column, n); }

    test::AppFixture f;
};

TEST_F(DeletionTest, ClipboardClipClosesTheGapWithFilesLabelsAndHighlight)
{
    struct Case {
        int clips;
        int deleted;
    };
    // The cases delete the first of 30 clips, the last of 5 (slot 4) and a middle one of 5 (slot
    // 2).
    for (const Case c : {Case{30, 0}, Case{5, 4}, Case{5, 2}}) {
        SCOPED_TRACE(c.deleted);
        fillClipboard(c.clips);
        highlightSlot(f.app.edit, f.app.columns, ColumnKind::Clipboard, c.deleted);
        f.app.edit.trashShown = true;
        dropOnTrash(DragKind::ClipboardClip, c.deleted);

        EXPECT_FALSE(f.app.edit.trashShown);
        // One clip fewer means the last used slot drops by one; for 5 clips it goes from 4 to 3.
        EXPECT_EQ(f.app.columns.lastClipSlot, c.clips - 2);
        for (int n = 0; n < c.clips - 1; ++n) {
            // Worked example with 5 clips, deleting slot 2: slots 0 and 1 keep c0 and c1, while
            // slots 2 and 3 now show c3 and c4. Each background follows its clip's parity, so the
            // yellow of odd clips moves with them, and so do the clip files.
            const int was = n < c.deleted ? n : n + 1;
            const QByteArray name = "c" + QByteArray::number(was);
            EXPECT_EQ(slot(ColumnKind::Clipboard, n).caption, QString(name)) << n;
            EXPECT_EQ(slot(ColumnKind::Clipboard, n).back, was % 2 ? kYellow : kWhite) << n;
            EXPECT_EQ(test::readFile(clipboardClipPaths(f.app.folders.clipboard, n).clipFile), "img " + name) << n;
        }
        // The freed last slot loses both of its files and shows an empty white label.
        const ClipPaths emptied = clipboardClipPaths(f.app.folders.clipboard, c.clips - 1);
        EXPECT_EQ(slot(ColumnKind::Clipboard, c.clips - 1).caption, "");
        EXPECT_EQ(slot(ColumnKind::Clipboard, c.clips - 1).back, kWhite);
        EXPECT_FALSE(QFile::exists(emptied.clipFile));
        EXPECT_FALSE(QFile::exists(emptied.thumbFile));
        // The pointer still rests on the slot: clearing the highlight shows the clip now there.
        EXPECT_EQ(f.app.columns.slotHighlight.savedBack, slot(ColumnKind::Clipboard, c.deleted).back);
    }
}

TEST_F(DeletionTest, OneClipOfAPaletteOrGroupLeavesAnEmptySlot)
{
    struct Case {
        DragKind kind;
        ColumnKind column;
        bool twoGroups;
        // Gives the files of a slot in the case's view. It is called after twoGroupsMode is set,
        // so it reads the current group and palette.
        ClipPaths (*paths)(const App&, int);
    };
    const Case cases[] = {
        {DragKind::GroupClip, ColumnKind::Group, false,
         [](const App& a, int n) { return a.groupView(Which::Right).clipPaths(n); }},
        {DragKind::PaletteClip, ColumnKind::Palette, false,
         [](const App& a, int n) { return paletteClipPaths(a.folders.clipboard, a.settings.currentPalette, n); }},
        {DragKind::SecondGroupClip, ColumnKind::Palette, true,
         [](const App& a, int n) { return a.groupView(Which::Centre).clipPaths(n); }},
        {DragKind::Palette4Clip, ColumnKind::Palette4, false,
         [](const App& a, int n) { return paletteClipPaths(a.folders.clipboard, kPalette4, n); }},
    };
    showLibraries(f.app, 0, 1); // the second group lives elsewhere than the group column
    // The centre group's folder must exist before clips can be written into it.
    createFolder(f.app.groupView(Which::Centre).folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        f.app.edit.twoGroupsMode = c.twoGroups;
        // Slots 3 and 4 both hold a yellow "kept" clip. Only slot 3 is deleted, so slot 4 proves
        // that nothing shifts outside the clipboard.
        for (int n : {3, 4})
            writeClip(c.paths(f.app, n), "kept", kYellow);
        SlotView& view = f.app.edit.slot(c.column, 3);
        view = {"kept", kYellow, false};
        f.app.edit.slot(c.column, 4) = view;
        highlightSlot(f.app.edit, f.app.columns, c.column, 3);

        dropOnTrash(c.kind, 3);
        EXPECT_FALSE(QFile::exists(c.paths(f.app, 3).clipFile));
        EXPECT_FALSE(QFile::exists(c.paths(f.app, 3).thumbFile));
        EXPECT_EQ(slot(c.column, 3).caption, "");
        EXPECT_EQ(slot(c.column, 3).back, kWhite);
        // The saved highlight background becomes white, so clearing the highlight later paints the
        // emptied slot correctly.
        EXPECT_EQ(f.app.columns.slotHighlight.savedBack, kWhite);
        EXPECT_EQ(slot(c.column, 4).caption, "kept");
        EXPECT_TRUE(QFile::exists(c.paths(f.app, 4).clipFile));
    }
}

TEST_F(DeletionTest, WholeColumnsStopAtTheTransferStop)
{
    struct Case {
        DragKind kind;
        qint16 transferStop;
        int deleted;
    };
    // The cases show transferStop as the slot where a column deletion stops: 100 lets all 30 slots
    // go, while 7 deletes slots 0 to 6. After the drop it is back to 100.
    const Case cases[] = {
        {DragKind::PaletteColumn, 100, 30}, // the header dropped on the delete area
        {DragKind::GroupColumn, 7, 7},      // a move that found no room from source slot 7
        {DragKind::Palette4Column, 0, 0},
        {DragKind::ClipboardColumn, 100, 30},
        {DragKind::ClipboardColumn, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const bool clipboard = c.kind == DragKind::ClipboardColumn;
        const ColumnKind column = clipboard ? ColumnKind::Clipboard
            : c.kind == DragKind::PaletteColumn ? ColumnKind::Palette
            : c.kind == DragKind::GroupColumn   ? ColumnKind::Group
                                                : ColumnKind::Palette4;
        // Every slot of the column under test gets a clip cN in that column's own files.
        for (int n = 0; n < kSlotsPerColumn; ++n) {
            const ClipPaths paths = clipboard ? clipboardClipPaths(f.app.folders.clipboard, n)
                : column == ColumnKind::Palette ? paletteClipPaths(f.app.folders.clipboard, 0, n)
                : column == ColumnKind::Group   ? f.app.groupView(Which::Right).clipPaths(n)
                                                : paletteClipPaths(f.app.folders.clipboard, kPalette4, n);
            writeClip(paths, "c" + QByteArray::number(n));
        }
        loadAllColumns(f.app);
        f.app.columns.drag.transferStop = c.transferStop;

        dropOnTrash(c.kind, -1);
        EXPECT_EQ(f.app.columns.drag.transferStop, 100);
        // Deleting a column never asks the library question.
        EXPECT_EQ(f.dialogs.libraryQuestions, 0);
        for (int n = 0; n < kSlotsPerColumn; ++n) {
            // The clipboard closes up: what is left starts at slot 0.
            const int shown = clipboard ? n + c.deleted : n;
            // Worked example for the clipboard with stop 7: slot 0 shows c7 and slot 22 shows c29,
            // leaving slots 23 to 29 empty. For the other columns with stop 7, slots 0 to 6 are
            // empty and the rest keep their clips.
            const bool gone = clipboard ? shown >= kSlotsPerColumn : n < c.deleted;
            EXPECT_EQ(slot(column, n).caption, gone ? QString() : QStringLiteral("c%1").arg(shown)) << n;
        }
        if (clipboard) {
            // With 30 slots and stop 7 this is 30 - 1 - 7 = 22.
            EXPECT_EQ(f.app.columns.lastClipSlot, kSlotsPerColumn - 1 - c.deleted);
        }
    }
}

TEST_F(DeletionTest, TheOtherViewOfTheSameGroupFollows)
{
    // Both views show group 0 of library 2. The clip written there at slot 5 appears in both the
    // group column and the palette column.
    f.app.edit.twoGroupsMode = true;
    showLibraries(f.app, 2, 2);
    writeClip(groupClipPaths(f.app.groupView(Which::Right).folder, 0, 5), "shared");
    loadGroupColumn(f.app);
    loadSecondGroup(f.app);
    ASSERT_EQ(slot(ColumnKind::Palette, 5).caption, "shared");

    // Deleting through the group view must empty the same slot in the second view as well.
    dropOnTrash(DragKind::GroupClip, 5);
    EXPECT_EQ(slot(ColumnKind::Group, 5).caption, "");
    EXPECT_EQ(slot(ColumnKind::Palette, 5).caption, "");
}

void nameLibrary(const App& app, int library, const QByteArray& name)
{
    // ASSERT_TRUE inside a void helper only returns from the helper; the calling test goes on.
    ASSERT_TRUE(writeNameRecord(app.folders.data + kLibNamesFile, library, name, HighlightRecord{1, 0, qint32(kYellow)}));
}

// A plain TEST because each case needs its own fresh AppFixture.
TEST(LibraryDeletion, TheViewsMoveToTheFirstNamedLibrary)
{
    struct Case {
        const char* what;
        int right, centre;
        Which deleted;
        QList<int> named; // besides the deleted one
        int expectRight, expectCentre;
        QString expectName, expectName2;
    };
    // Cases pick the target by lowest number, not by list order: in "shared by both views"
    // libraries 7 and 1 are named, and both views land on 1. With no other named library, both
    // views fall back to 0 and "Untitled".
    const Case cases[] = {
        {"the only named library", 5, 5, Which::Right, {}, 0, 0, "Untitled", "Untitled"},
        {"shared by both views", 3, 3, Which::Centre, {7, 1}, 1, 1, "lib 1", "lib 1"},
        {"the right view's only", 3, 7, Which::Right, {7}, 7, 7, "lib 7", "lib 7"},
        {"the centre view's only", 3, 7, Which::Centre, {3}, 3, 3, "lib 3", "lib 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::AppFixture f;
        App& app = f.app;
        app.edit.twoGroupsMode = true;
        const int doomed = c.deleted == Which::Right ? c.right : c.centre;
        nameLibrary(app, doomed, "lib " + QByteArray::number(doomed));
        for (int library : c.named) {
            nameLibrary(app, library, "lib " + QByteArray::number(library));
            const QString folder = libraryFolderOf(app.folders.data, library);
            createFolder(folder);
            DeletionTest::writeClip(groupClipPaths(folder, 0, 1), "in " + QByteArray::number(library));
        }
        // Library 2 has a folder but no name, and the cases expect it never to be chosen.
        createFolder(libraryFolderOf(app.folders.data, 2)); // an unnamed library
        const QString doomedFolder = libraryFolderOf(app.folders.data, doomed);
        createFolder(doomedFolder);
        DeletionTest::writeClip(groupClipPaths(doomedFolder, 0, 1), "doomed");
        showLibraries(app, c.right, c.centre);
        // controlColumn picks which view's name the test then expects in showLibName.
        app.edit.controlColumn = c.deleted == Which::Centre ? 1 : 0;

        app.columns.drag.kind = c.deleted == Which::Right ? DragKind::GroupLibrary : DragKind::SecondGroupLibrary;
        deleteDragSource(app);

        // The user hears one asterisk and is asked about the library by its name.
        EXPECT_EQ(f.shell.asteriskSounds, 1);
        EXPECT_EQ(f.dialogs.askedLibrary, QStringLiteral("lib %1").arg(doomed));
        EXPECT_FALSE(QDir(doomedFolder).exists());
        const NameRecord record = readNameRecord(app.folders.data + kLibNamesFile, doomed);
        // The deleted library's name record is reset to a blank record, byte for byte.
        EXPECT_EQ(record.toBytes(), NameRecord::blank().toBytes());
        EXPECT_EQ(app.groupView(Which::Right).library, c.expectRight);
        EXPECT_EQ(app.groupView(Which::Centre).library, c.expectCentre);
        const SettingsRecord stored = SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini"));
        EXPECT_EQ(stored.library, c.expectRight);
        EXPECT_EQ(stored.library2, c.expectCentre);
        EXPECT_EQ(readLibrarySelection(app.folders.data, Which::Right), c.expectRight);
        EXPECT_EQ(readLibrarySelection(app.folders.data, Which::Centre), c.expectCentre);
        EXPECT_EQ(app.groupView(Which::Right).folder, libraryFolderOf(app.folders.data, c.expectRight));
        EXPECT_EQ(app.groupView(Which::Centre).folder, libraryFolderOf(app.folders.data, c.expectCentre));
        EXPECT_EQ(app.groupView(Which::Right).libName.caption, c.expectName);
        EXPECT_EQ(app.groupView(Which::Centre).libName.caption, c.expectName2);
        EXPECT_EQ(app.edit.showLibName.caption, c.deleted == Which::Right ? c.expectName : c.expectName2);
        // Each named library holds "in N" at group 0 slot 1, so the view that moved shows that
        // caption. Library 0 holds none, so its slot stays empty.
        const QString shown = c.expectRight == 0 ? QString() : QStringLiteral("in %1").arg(c.expectRight);
        EXPECT_EQ(app.edit.slot(ColumnKind::Group, 1).caption, shown);
        EXPECT_EQ(app.edit.slot(ColumnKind::Palette, 1).caption, shown);
        if (c.expectName == "Untitled") {
            EXPECT_EQ(app.groupView(Which::Right).libName.back, kWhite);
            EXPECT_FALSE(app.groupView(Which::Right).libName.bold);
            EXPECT_EQ(app.groupView(Which::Centre).libName.back, kWhite);
        }
    }
}

TEST_F(DeletionTest, AnsweringNoKeepsTheLibrary)
{
    // Answering no must leave everything untouched: one question is asked, the names file is
    // byte-identical, and the view, its name and the clip all stay.
    nameLibrary(f.app, 4, "keep me");
    showLibraries(f.app, 4, 4);
    const ClipPaths clip = groupClipPaths(f.app.groupView(Which::Right).folder, 0, 0);
    writeClip(clip, "still here");
    loadGroupColumn(f.app);
    const QByteArray names = test::readFile(f.app.folders.data + kLibNamesFile);
    f.dialogs.deleteLibraryAnswer = false;

    dropOnTrash(DragKind::GroupLibrary, -1);
    EXPECT_EQ(f.dialogs.libraryQuestions, 1);
    EXPECT_TRUE(QFile::exists(clip.clipFile));
    EXPECT_EQ(test::readFile(f.app.folders.data + kLibNamesFile), names);
    EXPECT_EQ(f.app.groupView(Which::Right).library, 4);
    EXPECT_EQ(f.app.groupView(Which::Right).libName.caption, "keep me");
    EXPECT_EQ(slot(ColumnKind::Group, 0).caption, "still here");
}

#ifndef _WIN32 // Unix sockets and user ids are Linux's
// A folder whose files cannot be deleted: every label keeps matching the files under it.
TEST_F(DeletionTest, UndeletableFilesKeepTheirLabels)
{
    // Root ignores folder permissions, so the setup below could not block deletion.
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not stop root";
    fillClipboard(3);
    nameLibrary(f.app, 6, "read only");
    showLibraries(f.app, 6, 6);
    writeClip(groupClipPaths(f.app.groupView(Which::Right).folder, 0, 2), "fixed");
    loadGroupColumn(f.app);
    // Dropping write permission on a folder stops files in it from being removed or created.
    const auto lock = [](const QString& folder, bool locked) {
        QFile::setPermissions(folder, locked ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    lock(f.app.folders.clipboard, true);
    lock(f.app.groupView(Which::Right).folder, true);

    // All four kinds of deletion run against the locked folders. Afterwards every label must still
    // match a file that exists.
    dropOnTrash(DragKind::ClipboardClip, 0);
    dropOnTrash(DragKind::ClipboardColumn, -1);
    dropOnTrash(DragKind::GroupClip, 2);
    dropOnTrash(DragKind::GroupLibrary, -1);

    lock(f.app.folders.clipboard, false);
    lock(f.app.groupView(Which::Right).folder, false);
    // All 3 clipboard clips survive, so the last used slot stays at 2.
    EXPECT_EQ(f.app.columns.lastClipSlot, 2);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(slot(ColumnKind::Clipboard, n).caption, QStringLiteral("c%1").arg(n));
        EXPECT_TRUE(QFile::exists(clipboardClipPaths(f.app.folders.clipboard, n).clipFile));
    }
    EXPECT_EQ(f.app.groupView(Which::Right).library, 6);
    EXPECT_EQ(f.app.groupView(Which::Right).libName.caption, "read only");
    EXPECT_EQ(slot(ColumnKind::Group, 2).caption, "fixed");
    EXPECT_TRUE(QFile::exists(groupClipPaths(f.app.groupView(Which::Right).folder, 0, 2).clipFile));
}
#endif

// A clip file that no one can delete, not even root: a folder with something in it stands
// in its place.
TEST_F(DeletionTest, AClipFileThatCannotBeDeletedKeepsItsLabel)
{
    fillClipboard(3);
    writeClip(groupClipPaths(f.app.groupView(Which::Right).folder, 0, 2), "fixed");
    loadGroupColumn(f.app);
    // Each clip file is replaced by a folder with something in it. Removing it as a file then
    // fails, even as root.
    for (const QString& clipFile :
         {clipboardClipPaths(f.app.folders.clipboard, 1).clipFile, groupClipPaths(f.app.groupView(Which::Right).folder, 0, 2).clipFile}) {
        QFile::remove(clipFile);
        ASSERT_TRUE(QDir().mkpath(clipFile + "/in the way"));
    }

    dropOnTrash(DragKind::ClipboardClip, 1);
    dropOnTrash(DragKind::GroupClip, 2);

    // The clipboard does not close up over slot 1 either, so c2 keeps slot 2 and its file.
    EXPECT_EQ(f.app.columns.lastClipSlot, 2);
    EXPECT_EQ(slot(ColumnKind::Clipboard, 1).caption, "c1");
    EXPECT_EQ(slot(ColumnKind::Clipboard, 2).caption, "c2");
    EXPECT_TRUE(QFile::exists(clipboardClipPaths(f.app.folders.clipboard, 2).clipFile));
    EXPECT_EQ(slot(ColumnKind::Group, 2).caption, "fixed");
}

// A column dropped on the delete area when one of its clips cannot go: the deletion stops
// there, the user is told once (not once per slot), and every label still has its files.
TEST_F(DeletionTest, AColumnThatCannotBeDeletedWholeIsReportedOnceAndKeepsItsLabels)
{
    // Both column kinds that close up or empty from the top are run with slot 2 made undeletable.
    for (const DragKind kind : {DragKind::Palette4Column, DragKind::ClipboardColumn}) {
        SCOPED_TRACE(int(kind));
        const bool clipboard = kind == DragKind::ClipboardColumn;
        const ColumnKind column = clipboard ? ColumnKind::Clipboard : ColumnKind::Palette4;
        const auto paths = [&](int n) {
            return clipboard ? clipboardClipPaths(f.app.folders.clipboard, n)
                             : paletteClipPaths(f.app.folders.clipboard, kPalette4, n);
        };
        // fillClipboard(0) clears the clipboard files and state left over from the previous
        // iteration.
        fillClipboard(0);
        for (int n = 0; n < 4; ++n)
            writeClip(paths(n), "c" + QByteArray::number(n));
        QFile::remove(paths(2).clipFile);
        ASSERT_TRUE(QDir().mkpath(paths(2).clipFile + "/in the way"));
        loadAllColumns(f.app);
        f.notice.shown.clear();

        dropOnTrash(kind, -1);

        // One notice for the whole drop, not one per slot that failed.
        EXPECT_EQ(f.notice.shown.size(), 1);
        for (int n = 0; n < kSlotsPerColumn; ++n) {
            const QString caption = slot(column, n).caption;
            if (!caption.isEmpty()) {
                EXPECT_TRUE(QFile::exists(paths(n).thumbFile)) << n;
            }
        }
        // Palette 4 deletes slots 0 and 1, stops at 2 and leaves c2 and c3 in place. The clipboard
        // closes up, so c2 and c3 move to slots 0 and 1.
        EXPECT_EQ(slot(column, clipboard ? 0 : 2).caption, "c2");
        EXPECT_EQ(slot(column, clipboard ? 1 : 3).caption, "c3");
        // The blocking folder is removed so the next iteration and the fixture cleanup can delete
        // freely.
        QDir(paths(2).clipFile).removeRecursively();
    }
}

} // namespace
} // namespace tc
