/*
 * Checks what pointing at a slot or header puts in the preview panel: the clip's text or picture,
 * the action button and its rectangle, the slot highlight and the remembered slotRef. The fixture
 * writes companion files. pointerOverSlot, pointerOverHeader and forgetPointedClip then drive the
 * preview, and the tests read app.edit.preview. A slot already pointed at is not read again until
 * the pointed clip is forgotten, and several tests depend on that rule.
 */
#include "columns/HoverPreview.h"

#include "HoverPreviewFixture.h"
#include "columns/ActionButtonChoice.h"
#include "columns/SlotFiles.h"
#include "columns/SlotHighlighting.h"
#include "core/ClipboardAccess.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "platform/DeviceIndependentBitmap.h"
#include "store/ClipFile.h"
#include "store/ClipThumbFile.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"
#include "support/PictureBytes.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST_F(HoverPreviewTest, ATextClipShowsWithItsButtonOnceAndAnEmptySlotClearsOnce)
{
    captureText(0, "two words");
    pointerOverSlot(f.app, ColumnKind::Clipboard, 0);
    EXPECT_EQ(preview().text, "two words");
    EXPECT_FALSE(preview().pictureShown);
    EXPECT_EQ(preview().button, ActionButton::Strip);
    EXPECT_EQ(preview().buttonRect, actionButtonRect(ColumnKind::Clipboard, 0));
    EXPECT_TRUE(highlighted(ColumnKind::Clipboard, 0));
    EXPECT_EQ(f.app.columns.slotRef.kind, ColumnKind::Clipboard);
    EXPECT_EQ(f.app.columns.slotRef.slot, 0);

    // Moving within the slot reads nothing again.
    captureText(0, "changed on disk");
    pointerOverSlot(f.app, ColumnKind::Clipboard, 0);
    EXPECT_EQ(preview().text, "two words");

    // Slot 5 has no companion file, so it counts as empty and clears the text, the button, the
    // highlight and slotRef.slot.
    pointerOverSlot(f.app, ColumnKind::Clipboard, 5);
    EXPECT_EQ(preview().text, "");
    EXPECT_EQ(preview().button, ActionButton::None);
    EXPECT_FALSE(highlighted(ColumnKind::Clipboard, 0));
    EXPECT_EQ(f.app.columns.slotRef.slot, -1);

    // Further empty slots of the same column leave the preview alone; another column's clear it.
    f.app.edit.preview.text = "left alone";
    pointerOverSlot(f.app, ColumnKind::Clipboard, 6);
    EXPECT_EQ(preview().text, "left alone");
    pointerOverSlot(f.app, ColumnKind::Group, 6);
    EXPECT_EQ(preview().text, "");
    EXPECT_EQ(f.app.columns.slotRef.kind, ColumnKind::Group);
}

TEST_F(HoverPreviewTest, AHeaderEndsThePointedClipSoTheSameSlotShowsAfresh)
{
    captureText(0, "first");
    pointerOverSlot(f.app, ColumnKind::Clipboard, 0);
    // Reaching the header forgets the pointed clip, so the rewritten file is read when slot 0 is
    // reached again.
    pointerOverHeader(f.app, ColumnKind::Clipboard);
    EXPECT_FALSE(highlighted(ColumnKind::Clipboard, 0));
    EXPECT_EQ(preview().button, ActionButton::None);
    EXPECT_EQ(preview().text, "first"); // the text stays until another slot is reached
    captureText(0, "second");
    pointerOverSlot(f.app, ColumnKind::Clipboard, 0);
    EXPECT_EQ(preview().text, "second");
    EXPECT_TRUE(highlighted(ColumnKind::Clipboard, 0));
}

TEST_F(HoverPreviewTest, MissingOrShortFilesAndStandInTexts)
{
    // These captions make the slots count as filled. Group slot 2 has no companion file at all,
    // and Palette4 slot 3 has one of only 50 bytes; both are expected to show the corrupt-file
    // message.
    f.app.edit.slot(ColumnKind::Group, 2).caption = "lost";
    f.app.edit.slot(ColumnKind::Palette4, 3).caption = "short";
    f.app.edit.slot(ColumnKind::Palette, 4).caption = "no clip";
    f.folder.write("Data/Clips/4Pal3.tmb", QByteArray(50, 'x'));
    // A palette clip whose text is No Clip shows that text with no button, while the same text in
    // the clipboard keeps the Strip button.
    writeClipThumbFile(thumbOf(ColumnKind::Palette, 4), "No Clip", captureTrailer("no clip"));
    captureText(1, "No Clip");
    struct Case {
        ColumnKind column;
        int slot;
        QString text;
        ActionButton button;
    };
    const QString corrupt = "The clip description file is missing or corrupt";
    const Case cases[] = {
        {ColumnKind::Group, 2, corrupt, ActionButton::Strip},
        {ColumnKind::Palette4, 3, corrupt, ActionButton::Strip},
        {ColumnKind::Palette, 4, "No Clip", ActionButton::None},
        {ColumnKind::Clipboard, 1, "No Clip", ActionButton::Strip},
    };
    for (const Case& c : cases) {
        pointerOverSlot(f.app, c.column, c.slot);
        EXPECT_EQ(preview().text, c.text) << c.slot;
        EXPECT_EQ(preview().button, c.button) << c.slot;
    }
    // With strip buttons hidden, even a slot that showed Strip gets no button.
    f.app.settings.stripButtonsHidden = 1;
    pointerOverSlot(f.app, ColumnKind::Group, 2);
    EXPECT_EQ(preview().button, ActionButton::None);
}

// A companion file far bigger than the program writes (another tool's, or damaged) shows no
// more than a preview text can hold, and is not tried as a picture.
TEST_F(HoverPreviewTest, AHugeCompanionFileShowsOnlyWhatAPreviewCanHold)
{
    // Both bodies are larger than kMaxThumbTextSize; each is cut to exactly that size and keeps
    // its first character.
    for (const QByteArray& body : {QByteArray(3 * 1024 * 1024, 'a'), QByteArray(50 * 1024, 'b')}) {
        captureText(0, body);
        pointerOverSlot(f.app, ColumnKind::Clipboard, 0);
        EXPECT_EQ(preview().text.size(), kMaxThumbTextSize) << body.size();
        EXPECT_TRUE(preview().text.startsWith(QChar(body[0])));
        // Forgetting the pointed clip lets the next round read slot 0 again; without it the
        // repeated pointerOverSlot would read nothing.
        forgetPointedClip(f.app.edit, f.app.columns);
    }
}

TEST_F(HoverPreviewTest, AWebAddressIsKeptWholeUntilTheNextOne)
{
    captureText(0, "WWW.example.com/a/long/path");
    captureText(1, "someone@example.com");
    // The first text gets the GoTo button and is marked as a web address. The e-mail text gets
    // Email and clears the mark, but webAddress still holds the earlier address.
    pointerOverSlot(f.app, ColumnKind::Clipboard, 0);
    EXPECT_EQ(preview().button, ActionButton::GoTo);
    EXPECT_TRUE(preview().textIsWebAddress);
    pointerOverSlot(f.app, ColumnKind::Clipboard, 1);
    EXPECT_EQ(preview().button, ActionButton::Email);
    EXPECT_FALSE(preview().textIsWebAddress);
    EXPECT_EQ(preview().webAddress, "WWW.example.com/a/long/path");
}

TEST_F(HoverPreviewTest, APictureClipShowsItsThumbnailWithoutAButton)
{
    // A 30 x 20 green JPEG is written as the clip's body, so the preview is expected to decode it
    // at that size.
    const QByteArray jpeg = test::pictureBytes(30, 20, Qt::green, "JPEG", 40);
    writeClipThumbFile(thumbOf(ColumnKind::Clipboard, 0), jpeg, captureTrailer("Graphic Clip"));
    // A text that reads as a picture of a text-based format stays a text.
    captureText(1, "P1\n1 1\n1");
    f.app.columns.lastClipSlot = 1;

    pointerOverSlot(f.app, ColumnKind::Clipboard, 1);
    EXPECT_EQ(preview().text, "P1\n1 1\n1");
    // A picture clip shows its picture with an empty text and no button, but still highlights the
    // slot.
    pointerOverSlot(f.app, ColumnKind::Clipboard, 0);
    EXPECT_TRUE(preview().pictureShown);
    EXPECT_EQ(preview().picture.size(), QSize(30, 20));
    EXPECT_EQ(preview().text, "");
    EXPECT_EQ(preview().button, ActionButton::None);
    EXPECT_TRUE(highlighted(ColumnKind::Clipboard, 0));
}

TEST_F(HoverPreviewTest, ABigCapturedPictureIsKeptOnlyAsLargeAsThePanelShowsIt)
{
    // The 3000 x 1500 picture is twice as wide as it is tall. Fitting its width to the panel's 243
    // pixels gives 1500 x 243 / 3000 = 121.5 rows, kept as 121.
    QImage picture(3000, 1500, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    showCapturedPicture(f.app, picture);
    // The panel is 3648 x 3684 twips: 243 x 245 pixels at 15 twips per pixel.
    EXPECT_EQ(preview().picture.size(), QSize(243, 121));
}

} // namespace
} // namespace tc
