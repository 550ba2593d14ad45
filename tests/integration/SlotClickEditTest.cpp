/*
 * Drives slotReleased on the clip-edit fixture, with the features wired, and counts the clip edit
 * dialogs opened. It checks which column, slot and button combinations open the dialog. It checks
 * that capture is paused only while a clipboard clip is being edited. It checks that a cancelled
 * dialog leaves files and captions untouched, and that text saved into an empty palette slot later
 * pastes as text.
 */
#include "ClipEditFixture.h"
#include "clipedit/ClipEdit.h"
#include "core/CaptureState.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "paste/SlotClick.h"
#include "startup/FeatureWiring.h"
#include "store/ClipFile.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// A click on a slot (paste) opens the clip edit dialog (clipedit) through the features' ports.
struct SlotClickEditTest : ClipEditTest {
    // The wiring is done in the constructor, so every test clicks with the features already
    // connected.
    SlotClickEditTest() { connectFeatures(f.app); }
};

TEST_F(SlotClickEditTest, TheRightButtonOpensTheDialogWhereTheColumnAllowsIt)
{
    struct Case {
        const char* what;
        ColumnKind column;
        int slot;
        SlotButton button;
        bool opens;
    };
    // Clipboard slots open the dialog only when they hold a clip, with the right or the middle
    // button. Empty palette, group and palette 4 slots open it with the right button only. The
    // left button never opens it.
    const Case cases[] = {
        {"clipboard clip", ColumnKind::Clipboard, 0, SlotButton::Right, true},
        {"clipboard clip, middle button", ColumnKind::Clipboard, 0, SlotButton::Other, true},
        {"empty clipboard slot", ColumnKind::Clipboard, 1, SlotButton::Right, false},
        {"empty palette slot", ColumnKind::Palette, 7, SlotButton::Right, true},
        {"empty group slot", ColumnKind::Group, 29, SlotButton::Right, true},
        {"empty palette 4 slot", ColumnKind::Palette4, 0, SlotButton::Right, true},
        {"palette, middle button", ColumnKind::Palette, 7, SlotButton::Other, false},
        {"left button pastes instead", ColumnKind::Clipboard, 0, SlotButton::Left, false},
    };
    // Only clipboard slot 0 holds a clip; every slot the table calls empty relies on nothing else
    // having been written.
    putClip(ColumnKind::Clipboard, 0, kRichClip, kTextThumb);
    for (const Case& c : cases) {
        // The counter is reset for each case, so each expectation counts only that case's click.
        f.dialogs.clipEdits = 0;
        slotReleased(f.app, c.column, c.slot, c.button, Qt::NoModifier);
        EXPECT_EQ(f.dialogs.clipEdits, c.opens ? 1 : 0) << c.what;
        if (c.opens) {
            // The slot reference names the column the dialog was opened for.
            EXPECT_EQ(f.app.columns.slotRef.kind, c.column) << c.what;
        }
    }
    // A clipboard slot whose clip file is gone opens nothing.
    QFile::remove(paths(ColumnKind::Clipboard, 0).clipFile);
    // With the clip file removed, the same right click that opened the dialog in the first case
    // now opens nothing.
    f.dialogs.clipEdits = 0;
    slotReleased(f.app, ColumnKind::Clipboard, 0, SlotButton::Right, Qt::NoModifier);
    EXPECT_EQ(f.dialogs.clipEdits, 0);
}

TEST_F(SlotClickEditTest, TheCaptureTickIsPausedOnlyWhileAClipboardClipIsEdited)
{
    putClip(ColumnKind::Clipboard, 0, kRichClip, kTextThumb);
    // It starts at -1, so a failing expectation shows whether the dialog answer ran at all.
    int pausesSeen = -1;
    f.dialogs.editClipAnswer = [&](ClipEdit&) { pausesSeen = f.app.capture.pauses; };
    slotReleased(f.app, ColumnKind::Clipboard, 0, SlotButton::Right, Qt::NoModifier);
    EXPECT_EQ(pausesSeen, 1);
    EXPECT_EQ(f.app.capture.pauses, 0);
    // A palette edit sees no pause, and after each edit the pause counter is back to 0.
    slotReleased(f.app, ColumnKind::Palette, 0, SlotButton::Right, Qt::NoModifier);
    EXPECT_EQ(pausesSeen, 0);
    EXPECT_EQ(f.app.capture.pauses, 0);
}

TEST_F(SlotClickEditTest, ACancelledDialogWritesNothing)
{
    putClip(ColumnKind::Clipboard, 0, kRichClip, kTextThumb);
    slotReleased(f.app, ColumnKind::Clipboard, 0, SlotButton::Right, Qt::NoModifier);
    // No answer is set here, so both dialogs close without saving: one over a clipboard clip and
    // one over an empty palette slot.
    slotReleased(f.app, ColumnKind::Palette, 9, SlotButton::Right, Qt::NoModifier);
    EXPECT_EQ(f.dialogs.clipEdits, 2);
    EXPECT_EQ(test::readFile(paths(ColumnKind::Clipboard, 0).clipFile), kRichClip);
    EXPECT_EQ(test::readFile(paths(ColumnKind::Clipboard, 0).thumbFile), kTextThumb);
    EXPECT_FALSE(QFile::exists(paths(ColumnKind::Palette, 9).clipFile));
    EXPECT_FALSE(QFile::exists(paths(ColumnKind::Palette, 9).thumbFile));
    EXPECT_TRUE(f.app.edit.slot(ColumnKind::Palette, 9).caption.isEmpty());
}

TEST_F(SlotClickEditTest, ANewTextClipInAnEmptySlotPastesAsText)
{
    // The answer saves "typed here" with the caption "Typed", as if it were typed into the dialog.
    f.dialogs.editClipAnswer = [](ClipEdit& edit) { edit.save({"typed here", "Typed", 6}); };
    slotReleased(f.app, ColumnKind::Palette, 2, SlotButton::Right, Qt::NoModifier);
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Palette, 2).caption, "Typed");
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Palette, 2).back, 0x80FFFFu);
    // A left click with Alt pastes the new clip; its first clipboard format is the text with its
    // trailing NUL, 11 bytes.
    slotReleased(f.app, ColumnKind::Palette, 2, SlotButton::Left, Qt::AltModifier);
    ASSERT_FALSE(f.clipboard.content().isEmpty());
    EXPECT_EQ(f.clipboard.content().first().second, QByteArray("typed here\0", 11));
}

} // namespace
} // namespace tc
