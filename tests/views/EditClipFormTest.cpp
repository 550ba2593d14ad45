/*
 * Drives the clip edit dialog with real key, mouse and enter events, then checks what it writes to
 * disk. Each test writes a clip file and a thumb file for palette slot 1, builds a ClipEdit over
 * them and opens an EditClipForm on that edit. Assertions then read the files back or look up
 * child widgets by object name. The thumb's trailer carries the name and colour that the dialog
 * shows and saves; the clip file holds the text.
 */
#include "views/dialogs/EditClipForm.h"

#include "clipedit/ClipEdit.h"
#include "columns/ColumnLoading.h"
#include "columns/SlotFiles.h"
#include "core/EditState.h"
#include "store/ClipThumbFile.h"
#include "support/AppFixture.h"
#include "support/FileBytes.h"
#include "support/LittleEndian.h"
#include "support/PictureBytes.h"

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tc {
namespace {

using test::le32;

// The third field is the length of the text that follows it: 5 for "hello", just as 12 later
// matches "hello world\n".
const QByteArray kClip = le32(-1) + le32(-1) + le32(5) + "hello";
const QByteArray kThumb = "hello" + namedTrailer("Greeting", 0xC0C0C0);

struct EditClipFormTest : ::testing::Test {
    // Columns are loaded before any dialog opens; the saving test later reads the slot's caption
    // back from the edit state.
    EditClipFormTest() { loadAllColumns(f.app); }
    // Opens the dialog on palette slot 1 holding `thumb` (and kClip).
    void open(const QByteArray& thumb = kThumb)
    {
        // The files are written before the edit is built, because open() is the only place the
        // edit and the form are made from them. Calling open() again after resetting both reopens
        // the dialog on fresh bytes.
        paths = slotClipPaths(f.app, ColumnKind::Palette, 1);
        test::writeFile(paths.clipFile, kClip);
        test::writeFile(paths.thumbFile, thumb);
        // The form is handed the edit by reference. Reopening therefore resets the form before the
        // edit, and the members are declared edit-then-form so that destruction runs in the same
        // order.
        edit.emplace(f.app, ColumnKind::Palette, 1);
        form.emplace(*edit);
        form->show();
    }
    template <typename T> T* child(const char* name) const { return form->findChild<T*>(name); }
    QLineEdit* name() const { return child<QLineEdit>("ClipName"); }
    void click(const char* button) const { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // Sends a bare enter event, as the pointer would, and returns the quick help title and body
    // joined by "|".
    QString helpAfterPointingAt(QWidget* control) const
    {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(control, &enter);
        return child<QLabel>("HelpLabel0")->text() + '|' + child<QLabel>("HelpLabel1")->text();
    }

    test::AppFixture f;
    ClipPaths paths;
    // Optional so construction waits until open() has written the files, and so the pair can be
    // reset and rebuilt within one test.
    std::optional<ClipEdit> edit;
    std::optional<EditClipForm> form;
};

TEST_F(EditClipFormTest, TypingANameAndPressingAColourSavesThemAndKeepsTheClip)
{
    open();
    EXPECT_EQ(form->windowTitle(), " Clip Edit");
    EXPECT_EQ(form->focusWidget(), name());
    // On open the name box has focus with the whole stored name selected, so the typing below
    // replaces it.
    EXPECT_EQ(name()->selectedText(), "Greeting");
    EXPECT_TRUE(child<QPushButton>("ColorOption4")->isChecked());
    EXPECT_EQ(child<QPlainTextEdit>("Text1_0")->toPlainText(), "hello");
    EXPECT_FALSE(child<QWidget>("Picture1")->isVisible());

    // The surrounding spaces are trimmed, and the saved name is "Morning".
    QTest::keyClicks(name(), "  Morning  ");
    click("ColorOption13");
    // Clicking a colour button leaves focus in the name box.
    EXPECT_EQ(form->focusWidget(), name());
    click("SaveBtn");

    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Only the thumb's trailer changes; the clip bytes stay identical.
    EXPECT_EQ(test::readFile(paths.clipFile), kClip);
    EXPECT_EQ(test::readFile(paths.thumbFile), "hello" + namedTrailer("Morning", 0xFF8080));
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Palette, 1).caption, "Morning");
}

TEST_F(EditClipFormTest, EnterInTheNameBoxSavesTheEditedTextAndEscapeWritesNothing)
{
    open();
    QPlainTextEdit* text = child<QPlainTextEdit>("Text1_0");
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, " world");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible()) << "Enter in the text box is a line break";
    name()->setFocus();
    QTest::keyClick(name(), Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    // Return inside the text box added a "\n", so the length field is 12 for "hello world\n".
    EXPECT_EQ(test::readFile(paths.clipFile), le32(-1) + le32(-1) + le32(12) + "hello world\n");

    const QByteArray savedThumb = test::readFile(paths.thumbFile);
    form.reset();
    edit.reset();
    // Reopens on the saved thumb so the Escape check below compares against what the first save
    // wrote.
    open(savedThumb);
    QTest::keyClicks(child<QPlainTextEdit>("Text1_0"), "discarded");
    QTest::keyClicks(name(), "discarded");
    QTest::keyClick(child<QPlainTextEdit>("Text1_0"), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(test::readFile(paths.thumbFile), savedThumb);
}

TEST_F(EditClipFormTest, TheLargeFontBoxSwapsTheTextBoxesAndIsSaved)
{
    open();
    QPlainTextEdit* small = child<QPlainTextEdit>("Text1_0");
    QPlainTextEdit* large = child<QPlainTextEdit>("Text1_1");
    QTest::keyClicks(small, "typed ");
    QCheckBox* box = child<QCheckBox>("BoldCheck");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_TRUE(large->isVisible());
    EXPECT_FALSE(small->isVisible());
    // Switching font moves the typed text into the large box, gives that box focus and stores
    // largeEditFont in the settings that are read back below.
    EXPECT_EQ(large->toPlainText(), "typed hello");
    EXPECT_DOUBLE_EQ(large->font().pointSizeF(), 9.6);
    EXPECT_EQ(form->focusWidget(), large);
    EXPECT_EQ(loadSettings(f.app.folders.app, f.windows.screenSizeTwips()).largeEditFont, 1);
}

TEST_F(EditClipFormTest, QuickHelpFollowsThePointerAndTheNameBoxTakesOnlyWhatIsStored)
{
    open();
    EXPECT_EQ(helpAfterPointingAt(child<QWidget>("HelpFrame")),
              "Quick Help|Shows help for the item the mouse is over.");
    EXPECT_EQ(helpAfterPointingAt(name()), "Clip Name|Edit the clip name here.\r\n\r\nThe clip name is what is shown "
                                           "in the main window. Editing the clip name does not alter the clip itself.");
    EXPECT_TRUE(helpAfterPointingAt(child<QPlainTextEdit>("Text1_0")).startsWith("Text Clip|Edit or create a text clip"));
    EXPECT_EQ(helpAfterPointingAt(child<QWidget>("ColorOption14")), "Clip Name Color|Select color to highlight the clip name.");
    EXPECT_EQ(helpAfterPointingAt(child<QWidget>("Picture1")),
              "Graphic Clip|Cannot be edited here..\r\n\r\nUse clip name and color options.\r\n\r\n");

    name()->clear();
    QTest::keyClicks(name(), QString(50, 'x'));
    // The name box holds 46 bytes: of 50 typed x's, 46 stay.
    EXPECT_EQ(name()->text(), QString(46, 'x'));
    name()->setText(QString(45, 'x'));
    // Two bytes: one too many.
    QTest::sendKeyEvent(QTest::Click, name(), Qt::Key_Eacute, QString::fromUtf8("\xc3\xa9"), Qt::NoModifier);
    // 45 ASCII bytes plus a two-byte é would make 47, so the key is refused whole.
    EXPECT_EQ(name()->text(), QString(45, 'x'));
}

TEST_F(EditClipFormTest, APictureClipShowsItsPictureFittedAndCentred)
{
    const QByteArray jpeg = test::pictureBytes(800, 100, Qt::green, "JPEG");
    open(jpeg + captureTrailer("Graphic Clip"));
    QWidget* area = child<QWidget>("Picture1");
    QWidget* image = child<QWidget>("Image1");
    EXPECT_TRUE(area->isVisible());
    EXPECT_FALSE(child<QCheckBox>("BoldCheck")->isEnabled());
    EXPECT_EQ(image->width(), area->width());
    // The 800 by 100 picture keeps its 8:1 shape, fitted to the area's width.
    EXPECT_EQ(image->height(), area->width() / 8);
    // It is also centred vertically, to within one pixel.
    EXPECT_NEAR(image->y() + image->height() / 2, area->height() / 2, 1);
}

TEST_F(EditClipFormTest, TheClipsNameAndTextAreShownAsTyped)
{
    // Both the body and the name look like markup. Every label must stay plain text, so neither is
    // formatted and no file is loaded.
    open("<b>body</b>" + namedTrailer("<img src=/nonexistent/picture.png>", 0xC0C0C0));
    EXPECT_EQ(name()->text(), "<img src=/nonexistent/picture.png>");
    for (const QLabel* label : form->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

} // namespace
} // namespace tc
