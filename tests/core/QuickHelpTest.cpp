/*
 * Checks the quick-help panel: which title and text showQuickHelp puts in app.edit.quickHelp for
 * each HelpKey and index, and when it leaves the panel alone. The kCases table drives the main
 * test. For slot keys the text depends on whether that column's slot at the same index holds a
 * caption, and on twoGroupsMode. Further tests cover the start-up text, the quickHelpOff setting,
 * and the rule that pointing at the same control twice draws it only once. They also cover
 * controls without help and the blanking during a drag.
 */
#include "core/QuickHelp.h"

#include "columns/HoverPreview.h"
#include "core/EditState.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// A sentinel written into title and text before each call, so an untouched panel can be told apart
// from one drawn with any real text.
const QString kUnchanged = QStringLiteral("unchanged");
const char kClipText[] =
    "CLICK = Paste\r\nRIGHT CLICK = Name/Color/Edit\r\nDRAG = Move/Delete/External Edit\r\nRIGHT DRAG = Copy";
const char kGroupAreaText[] =
    "Drag clips from clipboard or other group area to store them here.\r\n\r\nRight Click to create text clip.";

struct QuickHelpTest : ::testing::Test {
    const QuickHelpView& panel() const { return f.app.edit.quickHelp; }
    test::AppFixture f;
};

struct Case {
    HelpKey key;
    qint16 index;
    ColumnKind filledColumn; // this column's slot `index` holds a clip
    bool twoGroups;
    const char* title; // null: the panel stays as it was
    const char* text;
};

// A slot key shows the filled-clip text only when filledColumn's slot at that same index has a
// caption, and two-groups mode swaps palette titles for group ones. Clipboard indexes 30 and -1,
// and menu indexes 9, 12 and -1, have null rows: the panel must stay unchanged.
const Case kCases[] = {
    // Fixed texts, whatever the index.
    {HelpKey::CaptureOffFace, 1, ColumnKind::None, false, "Clip Capture Off", "Click to turn capturing back on."},
    {HelpKey::PasteModeButtons, 1, ColumnKind::None, false, "Paste or Form-Fill Option",
     "P = Paste. F = Form-fill\r\n\r\nWith form-fill selected, any text already in the field is over written and "
     "the cursor tabs to the next field."},
    {HelpKey::PaletteLetter, 7, ColumnKind::None, false, "Pasting Key",
     "Type this key to paste the clip.\r\n\r\nUse the left and right keys to move the Pasting Keys between "
     "sections.\r\nUse the up and down keys to change groups."},
    {HelpKey::DialButton, 0, ColumnKind::None, false, "Phone Dial Button",
     "Lift the handset and click to call this number.\r\n\r\n"},
    {HelpKey::GroupControls, 0, ColumnKind::None, false, "Clip Group Controls", ""},
    {HelpKey::NameLibraryButton2, 0, ColumnKind::None, false, "Name Library Button",
     "Click to name or re-name the current clip library.\r\n\r\nTo change libraries, click on the library name."},
    {HelpKey::DataFolder, 0, ColumnKind::None, false, "Data File Location",
     "Dispays the folder in which the current library files are stored.\r\n\r\n"},
    {HelpKey::HelpPanel, 1, ColumnKind::None, false, "Quick Help",
     "Shows help for the item the mouse is over.\r\n\r\nCan be turned on or off from \"Options\""},
    // Slots, filled and empty, with and without two groups.
    {HelpKey::ClipboardSlot, 3, ColumnKind::Clipboard, true, "Clipboard Clip", kClipText},
    {HelpKey::ClipboardSlot, 3, ColumnKind::None, true, "Clipboard Area",
     "Clips appear here whenever you cut or copy.\r\n\r\nWhen the clipboard is full (30 clips), the next clip causes "
     "the clipboard to scroll with the new clip being added at the end and the first clip being discarded."},
    {HelpKey::PaletteSlot, 0, ColumnKind::Palette, false, "Palette Clip", kClipText},
    {HelpKey::PaletteSlot, 0, ColumnKind::Palette, true, "Library Group Clip", kClipText},
    {HelpKey::PaletteSlot, 29, ColumnKind::None, false, "Palette Area",
     "Drag Clips from clipboard or group area to store them here.\r\n\r\nRight Click to create text clip."},
    {HelpKey::PaletteSlot, 29, ColumnKind::None, true, "Library Group Area", kGroupAreaText},
    {HelpKey::GroupSlot, 5, ColumnKind::Group, true, "Library Group Clip", kClipText},
    {HelpKey::GroupSlot, 5, ColumnKind::None, false, "Library Group Area",
     "Drag clips from clipboard or palette area to store them here.\r\n\r\nRight Click to create text clip."},
    {HelpKey::GroupSlot, 5, ColumnKind::None, true, "Library Group Area", kGroupAreaText},
    {HelpKey::Palette4Slot, 2, ColumnKind::Palette4, true, "Palette Clip", kClipText},
    {HelpKey::Palette4Slot, 2, ColumnKind::None, true, "Palette Area",
     "Drag Clips from group or other palette area to store them here.\r\n\r\nRight Click to create text clip."},
    {HelpKey::ClipboardSlot, 30, ColumnKind::None, false, nullptr, nullptr},
    {HelpKey::ClipboardSlot, -1, ColumnKind::None, false, nullptr, nullptr},
    // A clip in another column does not fill the slot asked about.
    {HelpKey::GroupSlot, 4, ColumnKind::Palette, false, "Library Group Area",
     "Drag clips from clipboard or palette area to store them here.\r\n\r\nRight Click to create text clip."},
    // Column headers.
    {HelpKey::ClipboardHeader, 0, ColumnKind::None, true, "Column Header",
     "CLICK = Float column.\r\nRIGHT CLICK = Show palette 4.\r\nDRAG = Move/Delete/Paste all.\r\nRIGHT DRAG = Copy all"},
    {HelpKey::PaletteHeader, 0, ColumnKind::None, false, "Column Header",
     "CLICK = Float column.\r\nRIGHT CLICK = Switch palette.\r\nDRAG = Move/Delete/Paste all.\r\nRIGHT DRAG = Copy all"},
    {HelpKey::PaletteHeader, 0, ColumnKind::None, true, "Column Header",
     "CLICK = Float column.\r\nRIGHT CLICK = Switch group.\r\nDRAG = Move/Delete/Paste all.\r\nRIGHT DRAG = Copy all"},
    {HelpKey::GroupHeader, 0, ColumnKind::None, true, "Column Header",
     "CLICK = Float column.\r\nRIGHT CLICK = Switch group.\r\nDRAG = Move/Delete/Paste all.\r\nRIGHT DRAG = Copy all"},
    {HelpKey::Palette4Header, 0, ColumnKind::None, false, "Column Header",
     "CLICK = Float column.\r\nRIGHT CLICK = Show clipboard.\r\nDRAG = Move/Delete/Paste all.\r\nRIGHT DRAG = Copy "
     "all"},
    // Main menu by index.
    {HelpKey::MainMenu, 0, ColumnKind::None, false, "Main Control Panel", "User Options."},
    {HelpKey::MainMenu, 4, ColumnKind::None, false, "Favourite Programs",
     "Click to start program.\r\nDrag clip here to edit in program.\r\n\r\nYou can set up which programs these "
     "buttons start from the Options window."},
    {HelpKey::MainMenu, 6, ColumnKind::None, false, "Upgrades are free.",
     "Shows the version that you are using plus a link to the free upgrades web page."},
    {HelpKey::MainMenu, 11, ColumnKind::None, false, "Display Mode",
     "Replaces palette area with a second group.\r\n\r\nAllows you to move clips between groups.\r\nAllows you to "
     "move groups between libraries."},
    {HelpKey::MainMenu, 9, ColumnKind::None, false, nullptr, nullptr},
    {HelpKey::MainMenu, 12, ColumnKind::None, false, nullptr, nullptr},
    {HelpKey::MainMenu, -1, ColumnKind::None, false, nullptr, nullptr},
};

TEST_F(QuickHelpTest, EachKeyShowsItsTitleAndText)
{
    for (const Case& c : kCases) {
        // Key, index and mode are traced so a failing row can be found.
        SCOPED_TRACE(testing::Message() << "key " << int(c.key) << " index " << c.index << " two groups " << c.twoGroups);
        // All four columns are emptied each round so a caption set for an earlier row cannot fill
        // this one.
        for (ColumnKind kind : {ColumnKind::Clipboard, ColumnKind::Palette, ColumnKind::Group, ColumnKind::Palette4})
            f.app.edit.emptyColumn(kind);
        if (c.filledColumn != ColumnKind::None)
            f.app.edit.slot(c.filledColumn, c.index).caption = QStringLiteral("a clip");
        f.app.edit.twoGroupsMode = c.twoGroups;
        // Setting the panel back to the sentinel also resets what was last shown, so a row that
        // repeats the previous row's key is still drawn.
        f.app.edit.quickHelp = {kUnchanged, kUnchanged, std::nullopt, 0};

        showQuickHelp(f.app.edit, f.app.settings, c.key, c.index);

        // A null title or text in the row means the sentinel must still be there.
        EXPECT_EQ(panel().title, c.title ? QString::fromLatin1(c.title) : kUnchanged);
        EXPECT_EQ(panel().text, c.text ? QString::fromLatin1(c.text) : kUnchanged);
    }
}

TEST_F(QuickHelpTest, TheWindowStartsWithThePanelsOwnHelp)
{
    // A new fixture already shows the panel's own help, the same title and text as the HelpPanel
    // row.
    EXPECT_EQ(panel().title, "Quick Help");
    EXPECT_TRUE(panel().text.startsWith("Shows help for the item the mouse is over."));
}

TEST_F(QuickHelpTest, QuickHelpOffChangesNothing)
{
    // With quickHelpOff set, direct calls and pointer moves over slots and headers all leave the
    // panel, lastKey included, as it was.
    f.app.settings.quickHelpOff = 1;
    const QuickHelpView before = panel();
    showQuickHelp(f.app.edit, f.app.settings, HelpKey::CaptureOffFace);
    pointerOverSlot(f.app, ColumnKind::Palette4, 0);
    pointerOverHeader(f.app, ColumnKind::Group);
    EXPECT_EQ(panel().title, before.title);
    EXPECT_EQ(panel().text, before.text);
    EXPECT_EQ(panel().lastKey, before.lastKey);
}

TEST_F(QuickHelpTest, OneSlotIsDrawnOnceAndTheNextSlotAgain)
{
    pointerOverSlot(f.app, ColumnKind::Clipboard, 0);
    EXPECT_EQ(panel().title, "Clipboard Area");
    f.app.edit.slot(ColumnKind::Clipboard, 0).caption = QStringLiteral("now filled");
    f.app.edit.slot(ColumnKind::Clipboard, 1).caption = QStringLiteral("filled too");
    // The captions changed, but the pointer is still on slot 0, so the panel is not redrawn.
    pointerOverSlot(f.app, ColumnKind::Clipboard, 0);
    EXPECT_EQ(panel().title, "Clipboard Area"); // the pointer stayed on the slot
    pointerOverSlot(f.app, ColumnKind::Clipboard, 1);
    // Slot 1 is a new slot and has a caption, so it shows the filled-clip help.
    EXPECT_EQ(panel().title, "Clipboard Clip");
    pointerOverHeader(f.app, ColumnKind::Palette);
    EXPECT_EQ(panel().title, "Column Header");
    pointerOverSlot(f.app, ColumnKind::Palette4, 1); // same index, another column
    EXPECT_EQ(panel().title, "Palette Area");
}

TEST_F(QuickHelpTest, AControlWithoutHelpKeepsThePreviousHelpUntilTheOldOneIsReachedAgain)
{
    showQuickHelp(f.app.edit, f.app.settings, HelpKey::CaptureButton);
    showQuickHelp(f.app.edit, f.app.settings, HelpKey::MainMenu, 9); // a menu button without help
    EXPECT_EQ(panel().title, "Clip Capture On/Off");
    f.app.edit.quickHelp.title = kUnchanged; // as if something else had drawn meanwhile
    // The title coming back shows CaptureButton was drawn again instead of being skipped as a
    // repeat, so the menu button without help counted as a new control even though it drew
    // nothing.
    showQuickHelp(f.app.edit, f.app.settings, HelpKey::CaptureButton);
    EXPECT_EQ(panel().title, "Clip Capture On/Off");
}

TEST_F(QuickHelpTest, ADragBlanksTheTextAndTheSameControlShowsAgainAfterwards)
{
    showQuickHelp(f.app.edit, f.app.settings, HelpKey::MainMenu, 5);
    // blankQuickHelp resets the title to Quick Help and empties the text. It also forgets the last
    // control, so menu button 5 is drawn again instead of being skipped.
    blankQuickHelp(f.app.edit);
    EXPECT_EQ(panel().title, "Quick Help");
    EXPECT_EQ(panel().text, "");
    showQuickHelp(f.app.edit, f.app.settings, HelpKey::MainMenu, 5);
    EXPECT_EQ(panel().title, "Text Search");
}

} // namespace
} // namespace tc
