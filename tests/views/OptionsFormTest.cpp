/*
 * Tests the options dialog against a fixture application. Button rows act as single-choice groups
 * whose clicks change the settings and the activation hook at once. Text boxes limit program names
 * to 15 UTF-8 bytes and file types to three characters, and closing the dialog writes emptied
 * names back as unallocated. The data folder row refuses a folder whose parent is missing. Widgets
 * are looked up by object name through the fixture's helpers.
 */
#include "views/dialogs/OptionsForm.h"

#include "core/EditState.h"
#include "core/KeyState.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"
#include "support/TypeText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tc {
namespace {

struct OptionsFormTest : ::testing::Test {
    // Looks a widget up by object name. A missing one fails the test, with its name in the
    // message, and null is returned.
    template <typename Widget>
    Widget* child(OptionsForm& form, const char* name)
    {
        auto* w = form.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QPushButton* button(OptionsForm& form, const char* name) { return child<QPushButton>(form, name); }
    QLineEdit* box(OptionsForm& form, const char* name) { return child<QLineEdit>(form, name); }
    test::AppFixture f;
};

TEST_F(OptionsFormTest, ARowKeepsOneButtonPressedAndItsChoiceTakesEffect)
{
    OptionsForm form(f.app);
    form.show();
    EXPECT_TRUE(button(form, "FunctionOption_1")->isChecked()); // "None" as stored
    QTest::mouseClick(button(form, "FunctionOption_5"), Qt::LeftButton);
    // A click takes effect without closing the dialog: both the hook's activation key and the
    // stored function key change.
    EXPECT_EQ(f.hook.activationKey(), 116);
    EXPECT_EQ(f.app.settings.functionKey, 5);
    // Exactly one of the twelve buttons in the row is checked, the one just clicked.
    for (int index = 1; index <= 12; ++index)
        EXPECT_EQ(button(form, qPrintable(QStringLiteral("FunctionOption_%1").arg(index)))->isChecked(), index == 5);
    // Pressed again, a button stays pressed.
    QTest::mouseClick(button(form, "FunctionOption_5"), Qt::LeftButton);
    EXPECT_TRUE(button(form, "FunctionOption_5")->isChecked());

    // TopOption works as a toggle: each click flips edgeTop between 1 and 0.
    QTest::mouseClick(button(form, "TopOption"), Qt::LeftButton);
    EXPECT_EQ(f.app.settings.edgeTop, 1);
    QTest::mouseClick(button(form, "TopOption"), Qt::LeftButton);
    EXPECT_EQ(f.app.settings.edgeTop, 0);
}

TEST_F(OptionsFormTest, ProgramBoxesAreBoundedAndAnEmptiedNameIsUnallocatedOnClose)
{
    OptionsForm form(f.app);
    form.show();
    QLineEdit* first = box(form, "ProgNames_0");
    first->clear();
    box(form, "ProgNames_1")->clear();
    // Twenty typed characters are cut to fifteen; the file-type box keeps three of six.
    QTest::keyClicks(box(form, "ProgNames_1"), QString(20, 'n'));
    EXPECT_EQ(box(form, "ProgNames_1")->text(), QString(15, 'n'));
    QLineEdit* type = box(form, "ProgExts_0");
    type->clear();
    QTest::keyClicks(type, QStringLiteral("abcdef"));
    EXPECT_EQ(type->text(), "abc");
    // Escape in a text box closes the dialog, and the main window will not act on its release.
    QTest::keyPress(first, Qt::Key_Escape);
    QTest::keyRelease(first, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(f.app.keys.swallowNextKey);
    // When the dialog closes, the emptied first box is replaced by kUnallocated, and the same
    // value lands in main menu entry 1 and drop caption 0.
    EXPECT_EQ(first->text(), kUnallocated);
    EXPECT_EQ(f.app.edit.mainMenu[1], kUnallocated);
    EXPECT_EQ(f.app.edit.dropCaptions[0], kUnallocated);
    EXPECT_EQ(f.app.settings.progExt1, "abc");
}

// Types `text` a character at a time, as a keyboard layout of its language would.
TEST_F(OptionsFormTest, AProgramNameHoldsWhatItsFieldKeepsInBytesAndIsStoredWhole)
{
    struct Case {
        const char* what;
        QString typed;
        QString shown;
    };
    const QString e = QString::fromUtf8("\u00e9");         // 2 bytes
    const QString kanji = QString::fromUtf8("\u540d");     // 3 bytes
    const QString emoji = QString::fromUtf8("\U0001F600"); // 4 bytes, two UTF-16 units
    // The limit is 15 UTF-8 bytes, counted in whole characters. It keeps 15 ASCII characters, 7
    // two-byte ones (14 bytes) and 5 three-byte ones (15 bytes). It keeps 3 four-byte ones (12
    // bytes), since a fourth would make 16. Fourteen ASCII characters plus a two-byte one would
    // need 16 bytes, so that character is dropped.
    const Case cases[] = {
        {"ASCII", QString(20, 'n'), QString(15, 'n')},
        {"two-byte", e.repeated(9), e.repeated(7)},
        {"three-byte", kanji.repeated(6), kanji.repeated(5)},
        {"four-byte", emoji.repeated(4), emoji.repeated(3)},
        {"one byte left over", QString(14, 'a') + e, QString(14, 'a')},
    };
    for (const Case& c : cases) {
        OptionsForm form(f.app);
        form.show();
        QLineEdit* name = box(form, "ProgNames_2");
        name->clear();
        test::typeInto(name, c.typed);
        EXPECT_EQ(name->text(), c.shown) << c.what;
        name->selectAll();
        // Replacing a selection goes through the same limit as typing.
        name->insert(c.typed); // a paste
        EXPECT_EQ(name->text(), c.shown) << c.what;
        form.close();
        // Closing stores the kept text as UTF-8 bytes in progName3, the setting behind this box.
        EXPECT_EQ(f.app.settings.progName3, c.shown.toUtf8()) << c.what;
    }
    // Typed in the middle of a full box, a character is refused, not the last one lost.
    OptionsForm form(f.app);
    form.show();
    QLineEdit* name = box(form, "ProgNames_0");
    // Seven two-byte characters fill 14 bytes, and a three-byte character would need 17. So the
    // character is refused where the cursor is, rather than pushing a character off the end.
    name->setText(e.repeated(7));
    name->setCursorPosition(3);
    test::typeInto(name, kanji);
    EXPECT_EQ(name->text(), e.repeated(7));
}

TEST_F(OptionsFormTest, ApplyWithAMissingParentIsRefusedAndDefaultFolderOnlyFillsTheBox)
{
    OptionsForm form(f.app);
    form.show();
    // The box shows "Default Folder" while the default is in use.
    EXPECT_EQ(box(form, "DataFolder")->text(), "Default Folder");
    box(form, "DataFolder")->setText(f.folder.path() + "missing/Store");
    QTest::mouseClick(button(form, "ApplyFolder"), Qt::LeftButton);
    ASSERT_EQ(f.notice.shown.size(), 1);
    EXPECT_EQ(f.notice.shown[0].text, "The entered folder does not exist !");
    // After the refusal the data folder is still the fixture's Data/ folder.
    EXPECT_EQ(f.app.folders.data, f.folder.path() + "Data/");

    // The Default Folder button puts the box back, and the stored setting still reads "Default
    // Folder".
    QTest::mouseClick(button(form, "DefaultFolder"), Qt::LeftButton);
    EXPECT_EQ(box(form, "DataFolder")->text(), "Default Folder");
    EXPECT_EQ(f.app.settings.dataFolderPath, "Default Folder");
}

} // namespace
} // namespace tc
