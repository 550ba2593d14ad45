/*
 * Checks how loading the columns turns the data folder's files into slot views. The last clipboard
 * slot is found from the Clip<n>.img names, gaps get .tmb companion files and empty captions, and
 * each companion file's trailer gives a caption and background. The right group column follows the
 * remembered library and group selections. Most tests build an AppFixture, write files under its
 * folder, call loadAllColumns or a single column loader, and read the result back from app.edit
 * and app.columns. Other tests cover palette headers and colours, dropping a highlight on reload,
 * and falling back from an unusable data folder with a single warning.
 */
#include "columns/ColumnLoading.h"

#include "columns/HoverPreview.h"
#include "columns/SlotHighlighting.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "store/NameFiles.h"
#include "store/SelectionFiles.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"
#ifndef _WIN32
#include "support/SpecialFiles.h"
#endif

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(ColumnLoading, LastClipSlotComesFromTheClipFiles)
{
    // Each row pairs the file names written into a fresh folder with the slot findLastClipSlot
    // should return; -1 means no clip was found.
    struct Case {
        QStringList files;
        int expected;
    };
    // An empty folder gives -1, and only Clip<n>.img names count: the .tmb companion and the
    // palette file in the last row leave it at -1. Clip45.img is expected to give 29, so a number
    // past the top slot is held there.
    const Case cases[] = {
        {{}, -1},
        {{"Clip0.img"}, 0},
        {{"Clip0.img", "Clip1.img", "Clip5.img"}, 5},
        {{"Clip3.img"}, 3},
        {{"Clip0.img", "Clip1.img", "Clipx.img"}, 2}, // a name without a number counts, as 0
        {{"Clip45.img"}, 29},
        {{"Clip0.tmb", "0Pal3.img"}, -1},
    };
    for (const Case& c : cases) {
        // A new TempFolder per row keeps one row's files out of the next row.
        test::TempFolder folder;
        for (const QString& name : c.files)
            folder.write(name, "x");
        // The file list is printed with a failure so the failing row can be told apart.
        EXPECT_EQ(findLastClipSlot(folder.path()), c.expected) << c.files.join(',').toStdString();
    }
}

TEST(ColumnLoading, ClipboardGapsAreShownEmptyAndTheirCompanionFilesCreated)
{
    test::AppFixture f;
    // Slots 2 to 4 get no clip files, so loading has to treat them as gaps below the last slot, 5.
    for (int n : {0, 1, 5})
        f.folder.write(QStringLiteral("Data/Clips/Clip%1.img").arg(n), "x");
    // Only slot 5 gets a captioned companion file, so its caption shows that a real file is read,
    // while the files created for the gaps give empty captions.
    test::AppFixture::writeThumb(clipboardClipPaths(f.app.folders.clipboard, 5).thumbFile, "five");
    loadAllColumns(f.app);
    EXPECT_EQ(f.app.columns.lastClipSlot, 5);
    for (int n = 2; n <= 4; ++n) {
        EXPECT_TRUE(f.folder.exists(QStringLiteral("Data/Clips/Clip%1.tmb").arg(n)));
        EXPECT_EQ(f.app.edit.slot(ColumnKind::Clipboard, n).caption, "");
    }
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Clipboard, 5).caption, "five");
    // No companion file is made past lastClipSlot.
    EXPECT_FALSE(f.folder.exists("Data/Clips/Clip6.tmb"));
}

#ifndef _WIN32 // named pipes, sockets and devices under a file name exist on Linux only
// A named pipe there would hold the window's thread for good; each such file shows as a slot
// without a companion file.
TEST(ColumnLoading, AClipboardSlotWhoseCompanionFileIsNotAFileShowsAsMissing)
{
    // Each kind of special file gets its own fixture, so one round's pipe, socket or device cannot
    // affect the next round.
    for (const test::SpecialFile kind : test::kSpecialFiles) {
        SCOPED_TRACE(test::specialFileName(kind));
        test::AppFixture f;
        for (int n : {0, 1, 2})
            f.folder.write(QStringLiteral("Data/Clips/Clip%1.img").arg(n), "x");
        test::AppFixture::writeThumb(clipboardClipPaths(f.app.folders.clipboard, 2).thumbFile, "two");
        // Slot 1 has a clip file, but its .tmb path is taken by a special file instead of a
        // regular one.
        ASSERT_TRUE(test::makeSpecialFile(kind, clipboardClipPaths(f.app.folders.clipboard, 1).thumbFile));
        App& app = f.app;
        // resultWithin yields nothing when the work does not finish in time, so a load that blocks
        // on the special file fails the check below instead of hanging the test run.
        const auto shown = test::resultWithin([&app] {
            loadAllColumns(app);
            pointerOverSlot(app, ColumnKind::Clipboard, 1);
            return std::pair{app.edit.slot(ColumnKind::Clipboard, 1).caption, app.edit.preview.text};
        });
        ASSERT_TRUE(shown) << "still loading";
        EXPECT_EQ(shown->first, "");
        EXPECT_EQ(shown->second, "The clip description file is missing or corrupt");
        // Slot 2, after the bad slot, still gets its caption, so one bad companion file does not
        // stop the rest of the column.
        EXPECT_EQ(f.app.edit.slot(ColumnKind::Clipboard, 2).caption, "two");
    }
}
#endif

TEST(ColumnLoading, SlotFillRule)
{
    test::TempFolder folder;
    struct Case {
        QByteArray file;
        QString caption;
        Colour back;
    };
    const QByteArray fiftyBytes(50, 'n');
    // namedTrailer carries a name and a colour. A colour that is not one of the highlight colours
    // falls back to kWhite, as the second row shows. A capture trailer with 50 name bytes yields
    // only 46 caption characters.
    const Case cases[] = {
        {"body" + namedTrailer("named", 0x00FFFF), "named", 0x00FFFF},     // a highlight colour
        {"body" + namedTrailer("odd colour", 0x123456), "odd colour", kWhite},
        {"body" + captureTrailer(QByteArray(50, 'w')), QString(46, 'w'), kWhite}, // name runs into the colour
        {fiftyBytes, "", kWhite},                                           // too short for a name
        {"", "", kWhite},
    };
    for (const Case& c : cases) {
        // The same file name is rewritten for every row, so each row reads only its own bytes.
        folder.write("t", c.file);
        // A fresh SlotView per row makes sure caption and back come from this fillSlotFromThumb
        // call and not from an earlier row.
        SlotView slot;
        fillSlotFromThumb(slot, folder.file("t"));
        EXPECT_EQ(slot.caption, c.caption);
        EXPECT_EQ(slot.back, c.back);
    }
}

TEST(ColumnLoading, GroupColumnShowsTheRememberedGroupOfTheLibrary)
{
    test::AppFixture f;
    // Library 12 is remembered for the right side, and inside its folder group 40 is remembered;
    // the column is expected to follow both selections.
    writeSelection(librarySelectionPath(f.app.folders.data, Which::Right), 12);
    const QString lib = libraryFolderOf(f.app.folders.data, 12);
    createFolder(lib);
    writeSelection(groupSelectionPath(lib, Which::Right), 40);
    // The name record gives group 40 its name and header style, checked below as bold text on
    // 0x80FF80.
    ASSERT_TRUE(writeNameRecord(lib + kGroupNamesFile, 40, "Letters", {1, 0, 0x80FF80}));
    test::AppFixture::writeThumb(groupClipPaths(lib, 40, 3).thumbFile, "Dear Sir");
    // A 50-byte companion file is too short for a name, the same case as in SlotFillRule, so slot
    // 7 is expected to show an empty caption.
    f.folder.write("Data/Lib12/Thumb40.7", QByteArray(50, 'x'));

    loadAllColumns(f.app);
    // Header and library name are checked only after refreshNamePanels, which the test calls once
    // the columns are loaded.
    refreshNamePanels(f.app);
    EXPECT_EQ(f.app.groupView(Which::Right).group, 40);
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Group, 3).caption, "Dear Sir");
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Group, 7).caption, "");
    const LabelView& header = f.app.edit.column(ColumnKind::Group).header;
    EXPECT_EQ(header.caption, "Letters");
    EXPECT_TRUE(header.bold);
    EXPECT_EQ(header.back, 0x80FF80u);
    // No library name was written for library 12, so its name shows as Untitled.
    EXPECT_EQ(f.app.edit.showLibName.caption, "Untitled");
    EXPECT_EQ(f.app.edit.showFolder, "Data/Lib12");
}

TEST(ColumnLoading, PaletteHeaderAndColoursFollowThePalette)
{
    test::AppFixture f;
    // colouredColumns turns on the palette's own colours, and currentPalette counts from 0, so
    // palette 2 shows as Palette 3.
    f.app.settings.colouredColumns = 1;
    f.app.settings.currentPalette = 2;
    test::AppFixture::writeThumb(paletteClipPaths(f.app.folders.clipboard, 2, 0).thumbFile, "third palette");
    loadPaletteColumn(f.app);
    const ColumnView& column = f.app.edit.column(ColumnKind::Palette);
    EXPECT_EQ(column.header.caption, "Palette 3");
    EXPECT_EQ(column.header.back, rgb(255, 255, 192));
    EXPECT_EQ(column.frame, rgb(255, 255, 128));
    EXPECT_EQ(column.slotViews[0].caption, "third palette");
}

TEST(ColumnLoading, ReloadingAColumnDropsItsHighlight)
{
    test::AppFixture f;
    // The highlight is set before reloading, so the test can see the reload clear both the
    // remembered highlight and the slot's flag.
    highlightSlot(f.app.edit, f.app.columns, ColumnKind::Palette4, 3);
    loadPalette4Column(f.app);
    EXPECT_EQ(f.app.columns.slotHighlight.kind, ColumnKind::None);
    EXPECT_FALSE(f.app.edit.slot(ColumnKind::Palette4, 3).highlighted);
}

TEST(ColumnLoading, AnUnusableDataFolderFallsBackToTheAppFolder)
{
    test::AppFixture f;
    // A regular file named blocker makes blocker/Data/ impossible to create, so that data folder
    // cannot be used.
    f.folder.write("blocker", "a file where a folder should be");
    f.app.folders.data = f.folder.file("blocker/Data/");
    loadAllColumns(f.app);
    EXPECT_EQ(f.app.folders.data, f.folder.file("Data/"));
    EXPECT_EQ(f.app.folders.clipboard, f.folder.file("Data/Clips/"));
    // The fallback folder is set up from scratch: LibNames.dat is written at 6600 bytes and the
    // right library shows as Untitled.
    EXPECT_EQ(f.folder.read("Data/LibNames.dat").size(), 6600);
    EXPECT_EQ(f.app.groupView(Which::Right).libName.caption, "Untitled");
    // Exactly one warning is raised, and it names both the folder that failed and the one used
    // instead.
    ASSERT_EQ(f.notice.warned.size(), 1);
    EXPECT_TRUE(f.notice.warned[0].text.contains(f.folder.file("blocker/Data/"))) << f.notice.warned[0].text.toStdString();
    EXPECT_TRUE(f.notice.warned[0].text.contains(f.folder.file("Data/"))) << f.notice.warned[0].text.toStdString();

    loadAllColumns(f.app); // in the fallback already: nothing more to tell
    EXPECT_EQ(f.notice.warned.size(), 1);
}

} // namespace
} // namespace tc
