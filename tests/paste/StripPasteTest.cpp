/*
 * Checks pastePointedClipAsPlainText, which pastes the clip of the slot named by columns.slotRef
 * as text alone. With palette 2 current, the pointed palette slot 4 reads "2Pal4.img".
 */
#include "paste/StripPaste.h"

#include "core/ClipFormats.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/PasteState.h"
#include "core/TargetWindows.h"
#include "store/ClipFile.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(StripPasteTest, PastesThePointedClipsTextOnlyAndClearsTheFlag)
{
    test::AppFixture f;
    f.app.targets.pasteTarget = f.windows.addWindow("editor");
    const QString clip = f.app.folders.clipboard + "2Pal4.img";
    ClipFileWriter writer(clip);
    writer.append({kFormatText, {}, QByteArray("text\0", 5)});
    writer.append({0xC010, "text/html", "<i>text</i>"});
    writer.finish();
    f.app.settings.currentPalette = 2;
    f.app.edit.slot(ColumnKind::Palette, 4).caption = "text";

    // A negative slot index returns false.
    f.app.columns.slotRef = {ColumnKind::Palette, -1};
    EXPECT_FALSE(pastePointedClipAsPlainText(f.app));
    // With no column, nothing is typed.
    f.app.columns.slotRef = {ColumnKind::None, 4};
    pastePointedClipAsPlainText(f.app);
    EXPECT_TRUE(f.keys.sends().isEmpty());

    f.app.columns.slotRef = {ColumnKind::Palette, 4};
    pastePointedClipAsPlainText(f.app);
    ASSERT_EQ(f.keys.sends().size(), 1);
    const SimClipboard::Content plain = {{kFormatText, QByteArray("text\0", 5)}, {f.app.formats.privateFormat, "ok"}};
    // Only the text and the marker reach the clipboard, and the plainTextPaste flag is clear
    // afterwards.
    EXPECT_EQ(f.keys.sends()[0].clipboard, plain);
    EXPECT_FALSE(f.app.paste.flags.plainTextPaste);
}

} // namespace
} // namespace tc
