/*
 * Tests starting a favourite program by its type, and edit-in, which pastes a dragged palette clip
 * into the program it has just started. The fixture maps text/plain to an editor and sets a
 * previous paste target. It writes a one-format text clip for palette 2, slot 4, and shows the
 * trash and the drop frame, so each test can see what a start or an edit-in changed.
 */
#include "actions/FavouritePrograms.h"

#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/PasteState.h"
#include "core/TargetWindows.h"
#include "startup/FeatureWiring.h"
#include "store/ClipFile.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// Favourite 1 is "txt", whose program opens a window of its own when started. Edit-in goes on
// to capture and paste, connected as the program connects them.
struct FavouriteFixture : test::AppFixture {
    FavouriteFixture()
    {
        connectFeatures(app);
        shell.handlers = {{"text/plain", "/usr/bin/editor"}};
        // The simulated shell runs this on each start, so the new editor window exists and is in
        // the foreground, and the tests can check that the paste reached that window rather than
        // the previous target.
        shell.onStart = [this](const SimShell::Start&) {
            editor = windows.addWindow("editor");
            windows.setForeground(editor);
        };
        app.paste.delayBase = 20;
        app.targets.pasteTarget = windows.addWindow("the previous target");
        app.settings.currentPalette = 2;
        // The text is stored with its trailing NUL, 10 bytes in all, and the edit-in test expects
        // exactly those bytes on the pasted clipboard.
        ClipFileWriter writer(app.folders.clipboard + "2Pal4.img");
        writer.append({kFormatText, {}, QByteArray("clip text\0", 10)});
        writer.finish();
        app.edit.slot(ColumnKind::Palette, 4).caption = "clip text";
        app.edit.trashShown = true;
        app.edit.dropFrameShown = true;
    }
    WindowId editor = 0;
};

TEST(FavouriteProgramsTest, AFavouriteStartsTheProgramOfItsTypeWithoutArguments)
{
    FavouriteFixture f;
    EXPECT_TRUE(startFavouriteProgram(f.app, 1));
    const QList<SimShell::Start> started = {{"/usr/bin/editor", {}, {}}};
    EXPECT_EQ(f.shell.starts, started);

    // A blank type, or one without a program, starts nothing.
    f.app.settings.progExt2 = "zqx";
    // Favourite 2 now has a type that no handler matches, and favourite 3 is left blank; neither
    // adds to the starts.
    EXPECT_FALSE(startFavouriteProgram(f.app, 2));
    EXPECT_FALSE(startFavouriteProgram(f.app, 3));
    // Even with a clip being dragged, a favourite that starts nothing sends no keys, yet the drop
    // frame is still hidden.
    f.app.columns.drag = {1, {}, DragKind::PaletteClip, 4};
    EXPECT_FALSE(editInFavouriteProgram(f.app, 4));
    EXPECT_EQ(f.shell.starts, started);
    EXPECT_TRUE(f.keys.sends().isEmpty());
    EXPECT_FALSE(f.app.edit.dropFrameShown);
}

TEST(FavouriteProgramsTest, EditInPastesTheDraggedClipIntoTheNewProgramEvenInIndirectMode)
{
    FavouriteFixture f;
    // Indirect paste mode is switched on to show that edit-in still pastes with keys into the
    // started window.
    f.app.settings.indirectPaste = 1;
    f.app.columns.drag = {1, {}, DragKind::PaletteClip, 4};
    editInFavouriteProgram(f.app, 1);

    ASSERT_EQ(f.shell.starts.size(), 1);
    EXPECT_EQ(f.app.targets.pasteTarget, f.editor);
    ASSERT_EQ(f.keys.sends().size(), 1);
    EXPECT_EQ(f.keys.sends()[0].window, f.editor);
    const SimClipboard::Content& pasted = f.keys.sends()[0].clipboard;
    ASSERT_FALSE(pasted.isEmpty());
    EXPECT_EQ(pasted.first().second, QByteArray("clip text\0", 10));
    // The paste does not leave forcePasteKeys set behind it.
    EXPECT_FALSE(f.app.paste.flags.forcePasteKeys);
    EXPECT_FALSE(f.app.edit.trashShown);
    EXPECT_FALSE(f.app.edit.dropFrameShown);
}

TEST(FavouriteProgramsTest, EditInWithAWholeColumnOnlyStartsTheProgram)
{
    FavouriteFixture f;
    // A whole palette column is dragged, with -1 as its slot; only the program is started and
    // nothing is pasted.
    f.app.columns.drag = {1, {}, DragKind::PaletteColumn, -1};
    editInFavouriteProgram(f.app, 1);
    EXPECT_EQ(f.shell.starts.size(), 1);
    EXPECT_TRUE(f.keys.sends().isEmpty());
    EXPECT_FALSE(f.app.paste.flags.forcePasteKeys);
}

} // namespace
} // namespace tc
