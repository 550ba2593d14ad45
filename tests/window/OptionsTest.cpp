/*
 * These tests cover the options panel. Choosing a value for an option row writes it into the live
 * settings and saves the settings file straight away. Values a row does not offer are refused, and
 * a failed save is reported only once. Some rows also act at once: the activation key hook, quick
 * help, bold slots, coloured columns and the tray icon. Closing the panel cleans and stores the
 * favourite program names and relabels the menu and drop captions with them. Each test gets a
 * fresh AppFixture, and stored() reads back what actually reached ClipZarn.ini.
 */
#include "window/Options.h"

#include "columns/ColumnLoading.h"
#include "core/EditState.h"
#include "core/TargetWindows.h"
#include "window/StartState.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// Columns and edit state are loaded before any option is chosen, because options such as coloured
// columns and fonts change that loaded state. The letters start on the Clipboard column so the
// colouring test can check they return there.
struct OptionsTest : ::testing::Test {
    OptionsTest()
    {
        loadAllColumns(f.app);
        prepareEditState(f.app.edit, f.app.settings);
        f.app.edit.letterColumn = ColumnKind::Clipboard;
    }
    // Parses the file again on every call, so each check sees what is on disk rather than the
    // in-memory settings.
    SettingsRecord stored() const { return SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini")); }
    test::AppFixture f;
};

TEST_F(OptionsTest, EveryRowStoresItsFieldAndSavesAtOnce)
{
    // Walks every row up to PasteMethod, which is taken to be the last row in enum order.
    for (int r = 0; r <= int(OptionRow::PasteMethod); ++r) {
        const auto row = OptionRow(r);
        // For FunctionKey and ModemPort, 12 and 7 are the largest values accepted, since 13 and 8
        // are refused in the next test. Every other row gets 1.
        const qint16 value = row == OptionRow::ModemPort ? 7 : row == OptionRow::FunctionKey ? 12 : 1;
        ASSERT_TRUE(chooseOption(f.app, row, value)) << r;
        EXPECT_EQ(optionValue(f.app.settings, row), value) << r;
        EXPECT_EQ(optionValue(stored(), row), value) << r;
    }
    // Every row has its own field: setting them all left none at another's value.
    const SettingsRecord s = stored();
    // The sixteen flag rows were each set to 1. If a row wrote another row's field, one of these
    // would keep its earlier value and the sum would move away from 16. ModemPort and FunctionKey
    // hold 7 and 12, so they are left out of the sum.
    EXPECT_EQ(s.fileClips + s.stripButtonsHidden + s.quickHelpOff + s.autoMinimize + s.reminderOff + s.startMinimized
                  + s.boldFont + s.colouredColumns + s.indirectPaste + s.latestFirst + s.edgeTop + s.edgeLeft
                  + s.edgeRight + s.edgeBottom + s.minimizeToTray + s.pasteMethod,
              16);
}

TEST_F(OptionsTest, ValuesARowDoesNotOfferChangeNothing)
{
    // The file's bytes are kept so the test can prove that no refused choice wrote anything.
    const QByteArray before = f.folder.read("ClipZarn.ini");
    EXPECT_FALSE(chooseOption(f.app, OptionRow::FunctionKey, 0)); // there is no element 0
    EXPECT_FALSE(chooseOption(f.app, OptionRow::FunctionKey, 13));
    EXPECT_FALSE(chooseOption(f.app, OptionRow::ModemPort, 8));
    // Negative values are refused as well as values above a row's range.
    EXPECT_FALSE(chooseOption(f.app, OptionRow::Fonts, -1));
    EXPECT_EQ(f.folder.read("ClipZarn.ini"), before);
    // The key stays at the fixture's starting value, 1, which means no key.
    EXPECT_EQ(f.app.settings.functionKey, 1);
}

TEST_F(OptionsTest, AFailedSaveIsToldOnce)
{
    QFile::remove(f.folder.file("ClipZarn.ini"));
    // With a folder where the file should be, every save of the settings fails.
    ASSERT_TRUE(QDir().mkdir(f.folder.file("ClipZarn.ini"))); // a folder where the file belongs
    chooseOption(f.app, OptionRow::Fonts, 1);
    // Both choices fail to save, yet only one warning may appear.
    chooseOption(f.app, OptionRow::Fonts, 0);
    ASSERT_EQ(f.notice.warned.size(), 1);
    EXPECT_TRUE(f.notice.warned[0].text.contains("could not be saved"));
}

// For option value n from 2 to 12, the hook watches key code 111 + n: 2 gives 113 and 12 gives
// 123. Value 1 means no key and leaves the hook at 0.
TEST_F(OptionsTest, FunctionKeyArmsDisarmsAndTellsAHeldKey)
{
    ASSERT_TRUE(chooseOption(f.app, OptionRow::FunctionKey, 2));
    EXPECT_EQ(f.hook.activationKey(), 113); // F2
    ASSERT_TRUE(chooseOption(f.app, OptionRow::FunctionKey, 12));
    EXPECT_EQ(f.hook.activationKey(), 123); // F12
    ASSERT_TRUE(chooseOption(f.app, OptionRow::FunctionKey, 1));
    EXPECT_EQ(f.hook.activationKey(), 0); // none: nothing watched
    EXPECT_TRUE(f.notice.shown.isEmpty());

    // Another program holds key 116, which is F5 because 111 + 5 = 116.
    f.hook.holdByOtherProgram(116); // F5
    chooseOption(f.app, OptionRow::FunctionKey, 5);
    // Choosing F5 a second time must not repeat the notice. The hook stays disarmed because the
    // key could not be taken.
    chooseOption(f.app, OptionRow::FunctionKey, 5);
    EXPECT_EQ(f.hook.activationKey(), 0);
    ASSERT_EQ(f.notice.shown.size(), 1); // once for each key
    EXPECT_EQ(f.notice.shown[0].text, "The activation key F5 is used by another program.");
    EXPECT_EQ(stored().functionKey, 5); // the choice is kept: the key may be free at the next start
}

TEST_F(OptionsTest, QuickHelpAndFontsShowAtOnce)
{
    // The stored field is quickHelpOff, so 1 hides quick help and 0 shows it.
    chooseOption(f.app, OptionRow::QuickHelp, 1);
    EXPECT_FALSE(f.app.edit.quickHelpShown);
    chooseOption(f.app, OptionRow::QuickHelp, 0);
    EXPECT_TRUE(f.app.edit.quickHelpShown);
    chooseOption(f.app, OptionRow::Fonts, 1);
    EXPECT_TRUE(f.app.edit.boldSlots);
    chooseOption(f.app, OptionRow::Fonts, 0);
    EXPECT_FALSE(f.app.edit.boldSlots);
}

TEST_F(OptionsTest, ColouredColumnsRecolourAndTurnBackToPlain)
{
    // A copy of the uncoloured view is taken here. The comparison at the end casts to EditView, so
    // only the view part of EditState has to match.
    const EditView plain = f.app.edit;
    const EditState& e = f.app.edit;
    chooseOption(f.app, OptionRow::ColouredColumns, 1);
    EXPECT_EQ(e.column(ColumnKind::Clipboard).frame, rgb(192, 192, 192));
    EXPECT_EQ(e.column(ColumnKind::Palette4).frame, rgb(192, 192, 192));
    EXPECT_EQ(e.column(ColumnKind::Group).frame, rgb(128, 128, 255));
    // The palette's header takes its own colour and is not left white.
    EXPECT_NE(e.column(ColumnKind::Palette).header.back, kWhite); // the palette's own colour
    EXPECT_EQ(e.controlsFrame, rgb(255, 255, 128));
    EXPECT_EQ(e.minimizeButton, rgb(192, 255, 192));
    EXPECT_EQ(e.firstLetterMask[size_t(ColumnKind::Group)], rgb(255, 128, 128));
    // Recolouring reloads the columns but must still put the letters back on the Clipboard column.
    EXPECT_EQ(e.letterColumn, ColumnKind::Clipboard); // the letters are back where they were

    chooseOption(f.app, OptionRow::ColouredColumns, 0);
    EXPECT_EQ(static_cast<const EditView&>(e), plain);
}

// In two-groups mode the Palette column shows the second group. Colouring gives only its frame the
// group colour and does not reload its contents.
TEST_F(OptionsTest, ColouredColumnsInTwoGroupsModeColourOnlyTheSecondGroupsFrame)
{
    // The caption is changed by hand so that a reload as a palette would show up.
    EditState& e = f.app.edit;
    e.twoGroupsMode = true;
    e.column(ColumnKind::Palette).header.caption = "second group";
    chooseOption(f.app, OptionRow::ColouredColumns, 1);
    EXPECT_EQ(e.column(ColumnKind::Palette).frame, rgb(128, 128, 255));
    EXPECT_EQ(e.column(ColumnKind::Palette).header.caption, "second group"); // not reloaded as a palette
    chooseOption(f.app, OptionRow::ColouredColumns, 0);
    // Turning colours off returns this frame to the plain grey.
    EXPECT_EQ(e.column(ColumnKind::Palette).frame, kFrameGrey);
}

TEST_F(OptionsTest, TheTrayIconFollowsTheMinimizeOption)
{
    int refreshes = 0;
    // The tray refresh is counted, and it must happen on each change of the option.
    f.app.features.refreshTrayIcon = [&] { ++refreshes; };
    // Switching to the tray keeps the remembered foreground window. Switching back clears it to 0.
    f.app.targets.foregroundAtTrayClick = 42;
    chooseOption(f.app, OptionRow::MinimizeTo, 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(f.app.targets.foregroundAtTrayClick, 42u);
    chooseOption(f.app, OptionRow::MinimizeTo, 0);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(f.app.targets.foregroundAtTrayClick, 0u);
}

TEST_F(OptionsTest, ClosingStoresTheProgramsAndRelabelsTheButtons)
{
    // Four entries are tested: a normal name, an empty one, a blank one and one too long. The long
    // name is 15 characters but 20 bytes in UTF-8.
    const FavouritePrograms stored = closeOptions(f.app, {{{"Editor", "txt"},
                                                          {"", "doc"},
                                                          {"   ", "pdf"},
                                                          {QString::fromUtf8("Größenänderung…"), "jpg"}}});
    EXPECT_EQ(stored[0].name, "Editor");
    EXPECT_EQ(stored[1].name, kUnallocated);
    EXPECT_EQ(stored[2].name, kUnallocated); // blanks only are empty too
    // 15 characters, 20 bytes: cut where the field ends, never inside a character.
    EXPECT_EQ(stored[3].name, QString::fromUtf8("Größenänderu"));
    EXPECT_EQ(stored[3].fileType, "jpg");
    const EditState& e = f.app.edit;
    for (int i = 0; i < 4; ++i) {
        // Menu entry 0 is something else, so program i is shown at menu entry i + 1.
        EXPECT_EQ(e.mainMenu[size_t(1 + i)], stored[size_t(i)].name) << i;
        EXPECT_EQ(e.dropCaptions[size_t(i)], stored[size_t(i)].name) << i;
    }

    const SettingsRecord s = SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini"));
    EXPECT_EQ(s.progName2, QByteArray("Unallocated    ")); // padded to its 15 bytes
    EXPECT_EQ(s.progExt2, "doc");
    // Reading the record back gives the names unpadded, equal to what closeOptions returned.
    EXPECT_EQ(favouritePrograms(s)[0].name, "Editor");
    EXPECT_EQ(favouritePrograms(s)[3].name, stored[3].name);
}

} // namespace
} // namespace tc
