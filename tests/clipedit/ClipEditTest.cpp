/*
 * Tests ClipEdit, which opens one slot's clip and thumb companion and saves the edited text, name
 * and colour button back. Loading is checked for every kind of slot contents, and saving is
 * compared byte for byte with the expected files. Further tests cover saving unreadable text
 * untouched, the slot label and highlight record, a write that fails, and the large font choice.
 */
#include "clipedit/ClipEdit.h"

#include "ClipEditFixture.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "store/ClipFile.h"
#include "store/ClipThumbFile.h"
#include "store/SettingsRecord.h"
#include "support/LittleEndian.h"
#include "support/PictureBytes.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace tc {
namespace {

using test::le32;

TEST_F(ClipEditTest, SavingWritesTheFilesByteForByte)
{
    const QByteArray jpeg = jpegThumb();
    const QByteArray name46(46, 'n');
    const QByteArray longText = QByteArray(999, 'a') + "\xc3\xa9" + QByteArray(300, 'b'); // é across byte 1000
    struct Case {
        const char* what;
        ColumnKind column;
        QByteArray clipBefore;  // empty: no file
        QByteArray thumbBefore; // empty: no file
        std::optional<QByteArray> typed; // nothing: the text is left as loaded
        QByteArray name;
        int button;
        std::optional<QByteArray> clipAfter; // nothing: no file
        QByteArray thumbAfter;
    };
    // Names are trimmed, a blank name becomes "Untitled", and the name is padded with blanks to 46
    // bytes before the button's colour as little-endian 32 bits, as in "Logo" plus 42 blanks.
    // Worked row: two blanks, 45 x and a two-byte é, then two blanks, trim to 47 bytes; the é
    // would cross byte 46, so it is dropped and one blank pads the 45 x.
    const Case cases[] = {
        {"empty name", ColumnKind::Palette, kRichClip, kTextThumb, std::nullopt, "   ", 3, kRichClip,
         "rich text" + QByteArray("Untitled") + QByteArray(38, ' ') + le32(0xC0FFC0)},
        {"name of 46 bytes, no button pressed", ColumnKind::Group, kRichClip, kTextThumb, std::nullopt, name46,
         kNoColourButton, kRichClip, "rich text" + name46 + le32(0xFFFFFF)},
        {"name trimmed and cut at a character", ColumnKind::Palette4, kRichClip, kTextThumb, std::nullopt,
         "  " + QByteArray(45, 'x') + "\xc3\xa9  ", 14, kRichClip,
         "rich text" + QByteArray(45, 'x') + ' ' + le32(0xFF0000)},
        {"picture clip: only the trailer", ColumnKind::Palette, "picture clip data", jpeg + captureTrailer("Graphic Clip"),
         QByteArray("ignored"), "Logo", 7, QByteArray("picture clip data"),
         jpeg + "Logo" + QByteArray(42, ' ') + le32(0x80FF80)},
        {"rich clip edited becomes text only", ColumnKind::Clipboard, kRichClip, kTextThumb, QByteArray("new\ntext"),
         "edited", 0, textOnly("new\ntext"), "new\ntext" + namedTrailer("edited", 0xFFFFFF)},
        {"long text whole in the clip, cut in the companion", ColumnKind::Group, {}, {}, longText, "long", 1,
         textOnly(longText), QByteArray(999, 'a') + namedTrailer("long", 0xC0C0FF)},
        {"empty slot saved as it opened", ColumnKind::Palette, {}, {}, std::nullopt, "Untitled", 0, std::nullopt,
         "No Clip" + namedTrailer("Untitled", 0xFFFFFF)},
        {"short companion file gets a body", ColumnKind::Palette, {}, QByteArray(50, 'z'), std::nullopt, "named", 12,
         std::nullopt, "No Clip" + namedTrailer("named", 0xFFFFC0)},
    };
    // Picture clips keep their data and get only a new trailer. Rich clips that are edited become
    // text only. Long text goes whole into the clip but only its first 999 bytes reach the
    // companion, since é straddles byte 1000. An empty slot gets no clip file, only a "No Clip"
    // companion.
    for (const Case& c : cases) {
        LoadedApp fixture;
        const ClipPaths p = slotClipPaths(fixture.app, c.column, 5);
        if (!c.clipBefore.isEmpty())
            test::writeFile(p.clipFile, c.clipBefore);
        if (!c.thumbBefore.isEmpty())
            test::writeFile(p.thumbFile, c.thumbBefore);
        // Slot 5 is the same in every row, and lastClipSlot is set to it before ClipEdit opens the
        // slot.
        fixture.app.columns.lastClipSlot = 5;
        ClipEdit edit(fixture.app, c.column, 5);
        // Rows without typed text save back the text the edit loaded.
        const ClipEditAnswer answer{c.typed ? QString::fromUtf8(*c.typed) : edit.content().text,
                                    QString::fromUtf8(c.name), c.button};
        ASSERT_TRUE(edit.save(answer)) << c.what;
        // A clip file exists afterwards exactly when the row expects one.
        EXPECT_EQ(QFile::exists(p.clipFile), c.clipAfter.has_value()) << c.what;
        if (c.clipAfter) {
            EXPECT_EQ(test::readFile(p.clipFile).toHex(), c.clipAfter->toHex()) << c.what;
        }
        EXPECT_EQ(test::readFile(p.thumbFile).toHex(), c.thumbAfter.toHex()) << c.what;
    }
}

TEST_F(ClipEditTest, LoadingShowsTextNameAndColourOfEveryKindOfSlot)
{
    const QByteArray jpeg = jpegThumb();
    struct Case {
        const char* what;
        QByteArray clip;  // empty: no file
        QByteArray thumb; // empty: no file
        bool newSlot;
        bool picture;
        QString text;
        QString name;
        int button;
    };
    // A companion of 50 bytes is too short for a trailer, so it gives no name and no colour
    // button. A text length of 0x7FFFFFFF, or a record running past the end, gives
    // kUnreadableClipText. A clip with no text record loads an empty text. A rich clip stays text
    // even when its companion's body looks like a picture.
    const Case cases[] = {
        {"new slot", {}, {}, true, false, "", "Untitled", 0},
        {"captured text, its colour field holds name characters", kRichClip, kTextThumb, false, false, "rich text",
         "rich text", 0},
        {"named and coloured", textOnly("caf\xc3\xa9"), "x" + namedTrailer("Menu", 0xFF8080), false, false,
         QString::fromUtf8("caf\xc3\xa9"), "Menu", 13},
        {"picture", "data", jpeg + namedTrailer("Logo", 0x00FFFF), false, true, "", "Logo", 10},
        {"bitmap picture", "data", test::pictureBytes(8, 8, Qt::blue, "BMP") + captureTrailer("Graphic Clip"), false, true, "", "Graphic Clip", 0},
        {"companion of 50 bytes", kRichClip, QByteArray(50, 'z'), false, false, "rich text", "", kNoColourButton},
        {"text too long for its file", textOnly("x").left(8) + le32(0x7FFFFFFF), kTextThumb, false, false,
         kUnreadableClipText, "rich text", 0},
        {"record past the end before any text", le32(-1) + le32(2) + record(8, "", "dib").left(10), kTextThumb,
         false, false, kUnreadableClipText, "rich text", 0},
        {"clip without text", le32(-1) + le32(1) + record(8, "", "dib"), kTextThumb, false, false, "", "rich text", 0},
        {"companion only, no clip file", {}, kTextThumb, false, false, "", "rich text", 0},
        {"a text body is not a picture", kRichClip, "P1\n2 2\n0 1 1 0\n" + captureTrailer("pbm"), false, false,
         "rich text", "pbm", 0},
    };
    for (const Case& c : cases) {
        LoadedApp fixture;
        const ClipPaths p = slotClipPaths(fixture.app, ColumnKind::Palette4, 2);
        if (!c.clip.isEmpty())
            test::writeFile(p.clipFile, c.clip);
        if (!c.thumb.isEmpty())
            test::writeFile(p.thumbFile, c.thumb);
        // Every row opens the same slot, slot 2 of Palette4.
        ClipEdit edit(fixture.app, ColumnKind::Palette4, 2);
        const ClipEditContent& shown = edit.content();
        EXPECT_EQ(shown.newSlot, c.newSlot) << c.what;
        EXPECT_EQ(shown.pictureClip, c.picture) << c.what;
        // A picture is decoded from the companion only for a picture clip.
        EXPECT_EQ(shown.picture.isNull(), !c.picture) << c.what;
        EXPECT_EQ(shown.text, c.text) << c.what;
        EXPECT_EQ(shown.name, c.name) << c.what;
        EXPECT_EQ(shown.colourButton, c.button) << c.what;
    }
}

TEST_F(ClipEditTest, AnUnreadableTextSavedUntouchedKeepsTheClip)
{
    // The length 0x7FFFFFFF claims far more bytes than follow, so the text cannot be read.
    const QByteArray broken = le32(-1) + le32(-1) + le32(0x7FFFFFFF) + "abc";
    putClip(ColumnKind::Group, 0, broken, kTextThumb);
    ClipEdit edit(f.app, ColumnKind::Group, 0);
    ASSERT_TRUE(edit.save({edit.content().text, "renamed", 2}));
    // The unreadable clip saved with its own loaded text is kept byte for byte, and only the
    // companion's trailer changes.
    EXPECT_EQ(test::readFile(paths(ColumnKind::Group, 0).clipFile), broken);
    EXPECT_EQ(test::readFile(paths(ColumnKind::Group, 0).thumbFile), "rich text" + namedTrailer("renamed", 0xC0E0FF));
}

TEST_F(ClipEditTest, SavingShowsTheNameAndColourInTheSlotAndInTheHighlightRecord)
{
    putClip(ColumnKind::Palette, 3, kRichClip, kTextThumb);
    // The highlight record covers slot 3 of the Palette column, the slot being edited.
    f.app.columns.slotHighlight = {3, ColumnKind::Palette, kWhite};
    f.app.edit.slot(ColumnKind::Palette, 3).highlighted = true;
    ClipEdit edit(f.app, ColumnKind::Palette, 3);
    ASSERT_TRUE(edit.save({edit.content().text, "  Greeting ", 9}));
    const SlotView& view = f.app.edit.slot(ColumnKind::Palette, 3);
    EXPECT_EQ(view.caption, "Greeting");
    // The slot shows the trimmed name and the colour of button 9.
    EXPECT_EQ(view.back, 0x0000FFu);
    // Because the record covers this slot, its saved background takes the new colour too.
    EXPECT_EQ(f.app.columns.slotHighlight.savedBack, 0x0000FFu);

    // The highlight on another slot keeps its own colour.
    f.app.columns.slotHighlight = {4, ColumnKind::Palette, 0xC0C0C0};
    ClipEdit again(f.app, ColumnKind::Palette, 3);
    // With an empty name and no colour button, the slot becomes "Untitled" on white.
    ASSERT_TRUE(again.save({again.content().text, "", kNoColourButton}));
    EXPECT_EQ(view.caption, "Untitled");
    EXPECT_EQ(view.back, kWhite);
    // The record now covers slot 4, so this save leaves its saved colour as it was.
    EXPECT_EQ(f.app.columns.slotHighlight.savedBack, 0xC0C0C0u);
}

TEST_F(ClipEditTest, AFailedWriteIsReportedAndTheSlotKeepsItsLabel)
{
    // The right view's folder does not exist, so the save cannot write.
    f.app.groupView(Which::Right).folder = f.folder.file("no such library/");
    f.app.edit.slot(ColumnKind::Group, 1).caption = "old";
    ClipEdit edit(f.app, ColumnKind::Group, 1);
    // The failure is returned, one kSaveFailed notice is shown, and the slot keeps its old
    // caption.
    EXPECT_FALSE(edit.save({"typed text", "new", 1}));
    ASSERT_EQ(f.notice.shown.size(), 1);
    EXPECT_EQ(f.notice.shown[0].text, kSaveFailed);
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Group, 1).caption, "old");
}

TEST_F(ClipEditTest, TheLargeFontChoiceIsSavedAtOnce)
{
    ClipEdit edit(f.app, ColumnKind::Palette, 0);
    EXPECT_FALSE(edit.largeFont());
    edit.setLargeFont(true);
    EXPECT_TRUE(edit.largeFont());
    // The setting is written when it is set, so a fresh load of the settings already reads 1.
    EXPECT_EQ(loadSettings(f.app.folders.app, f.windows.screenSizeTwips()).largeEditFont, 1);
}

} // namespace
} // namespace tc
