/*
 * Tests the BulkForm spacing dialog. It checks how the kept keys are shown, how keys are recorded
 * through the hidden Text1 catcher, how Paste, Cancel and Escape close the form, and the quick
 * help that follows the pointer. It also checks that QtModalDialogs::chooseSpacing reports the
 * result and sets the topmost flag. The form writes into the fixture's SpacingState, so tests read
 * both the labels and `spacing`. Spacing taken from a file must show as plain text.
 */
#include "views/dialogs/BulkForm.h"

#include "platform/sim/SimWindowSystem.h"
#include "views/dialogs/QtModalDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

namespace tc {
namespace {

// Returns the first push button whose caption matches exactly, or null when none does.
QPushButton* buttonOf(QWidget& form, const QString& caption)
{
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

struct BulkFormTest : ::testing::Test {
    BulkFormTest() { form.show(); }

    // Uses the named label directly, so Display, HelpLabel0 and HelpLabel1 must all exist.
    std::string label(const char* name) const { return form.findChild<QLabel*>(name)->text().toStdString(); }
    std::string display() const { return label("Display"); }
    std::string heading() const { return label("HelpLabel0"); }
    std::string helpText() const { return label("HelpLabel1"); }
    QWidget* keyCatcher() const { return form.findChild<QWidget*>("Text1"); }
    void record() { QTest::mouseClick(buttonOf(form, "Record New Keystrokes"), Qt::LeftButton); }
    void pointAt(QWidget* control)
    {
        // Only an enter event is sent, with arbitrary positions; the quick help follows it.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(control, &enter);
    }

    SpacingState spacing;
    // `spacing` is declared first so it exists when the form is built on it; the recorded keys
    // appear there.
    BulkForm form{" Tamber Clips", spacing};
};

TEST_F(BulkFormTest, ShowsTheKeptSpacing)
{
    EXPECT_EQ(form.windowTitle(), " Tamber Clips");
    // A default SpacingState shows as ENTER ENTER, with the strip box unchecked.
    EXPECT_EQ(display(), "ENTER ENTER");
    EXPECT_FALSE(form.findChild<QCheckBox*>()->isChecked());
    EXPECT_EQ(heading(), "Quick Help");
    // The key catcher lies outside the form's rectangle, so it takes keys without being seen.
    EXPECT_FALSE(form.rect().intersects(keyCatcher()->geometry()));
}

TEST_F(BulkFormTest, RecordingTakesTabsAndEnterWithoutMovingTheFocusOrClosing)
{
    record();
    // Recording clears both the display and the stored keys before any key arrives.
    EXPECT_EQ(display(), "");
    EXPECT_EQ(spacing.keys, "");
    // The later clicks go to focusWidget(), which must be the catcher for them to be recorded.
    ASSERT_EQ(form.focusWidget(), keyCatcher());

    // Tab, Shift+Tab and Ctrl+Return are recorded as spacing instead of moving focus or closing
    // the form.
    QTest::keyClick(keyCatcher(), Qt::Key_Tab);
    QTest::keyClick(form.focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(form.focusWidget(), Qt::Key_Down);
    QTest::keyClick(form.focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    // A lone Shift adds nothing. A typed '+' shows as '+' but is stored braced, as {+}.
    QTest::keyClick(form.focusWidget(), Qt::Key_Shift);
    QTest::keyClick(form.focusWidget(), '+');

    EXPECT_EQ(form.focusWidget(), keyCatcher());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(display(), "TAB Shift+TAB DOWN Ctrl+ENTER +");
    // In the stored form, + before a key means Shift and ^ means Ctrl. So Shift+TAB is +{TAB} and
    // Ctrl+ENTER is ^{ENTER}.
    EXPECT_EQ(spacing.keys, "{TAB}+{TAB}{DOWN}^{ENTER}{+}");
}

TEST_F(BulkFormTest, ButtonsCloseAsPastedOrCancelledAndTheStripBoxSetsTheChoice)
{
    QCheckBox* strip = form.findChild<QCheckBox*>();
    // The click at x = 5 lands on the box itself, and the strip value becomes 1.
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(5, strip->height() / 2)); // on the box
    EXPECT_EQ(spacing.strip, 1);
    EXPECT_EQ(form.focusWidget()->objectName(), "FocusHolder");
    // The form has no default button, so Return on the focus holder leaves it open.
    QTest::keyClick(form.focusWidget(), Qt::Key_Return); // no default button to click
    EXPECT_TRUE(form.isVisible());

    QTest::mouseClick(buttonOf(form, "Paste"), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // The same form is shown again after each close, to test the next way of closing it.
    form.show();
    record();
    // Escape still closes while recording, when other keys are taken as spacing.
    QTest::keyClick(keyCatcher(), Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());

    form.show();
    QTest::mouseClick(buttonOf(form, "Cancel"), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(BulkFormTest, QuickHelpFollowsThePointer)
{
    const std::string examples = "Use ENTER ENTER - To start a new paragraph with each clip in a word processor.\r\n"
                             "Use TAB - To paste each clip into the next field in a data base.\r\n"
                             "Use DOWN Arrow - To paste each clip into the next line of a table or spread sheet.\r\n";
    struct Case {
        QWidget* control;
        const char* heading;
        std::string text;
    };
    const Case cases[] = {
        {form.findChild<QCheckBox*>(), "Text Stripping Option",
         "Check to paste only the plain text from the clips, discarding any font size, color or graphic content."},
        {buttonOf(form, "Cancel"), "Cancel Button", "Exits without pasting but retains the current spacing keys for next time.\r\n"},
        {buttonOf(form, "Paste"), "Paste Button", "Pastes all clips, spacing them with the keys shown above.\r\n"},
        {form.findChild<QLabel*>("Display"), "Clip Spacing Keys - Examples", examples},
        {buttonOf(form, "Record New Keystrokes"), "Record Button",
         "Click to clear the current spacing keys then type the keys you want\r\n\r\n"
         "To record keys like Enter, Tab or the arrows, hit the key. Do not type the name of the key."},
        {form.findChild<QLabel*>("HelpLabel0")->parentWidget(), "Quick Help", "Shows help for the item that the mouse is over.\r\n"},
    };
    for (const Case& c : cases) {
        pointAt(c.control);
        EXPECT_EQ(heading(), c.heading);
        EXPECT_EQ(helpText(), c.text);
    }

    record();
    pointAt(buttonOf(form, "Record New Keystrokes"));
    EXPECT_EQ(heading(), "Clip Spacing Keys - Examples");
    EXPECT_EQ(helpText(), examples);
}

TEST(BulkFormDialog, ChooseSpacingReportsACancelAndStandsAboveAFloatingColumn)
{
    SimWindowSystem windows;
    QtModalDialogs dialogs(" Tamber Clips", [] {}, windows);
    SpacingState spacing;
    for (const char* caption : {"Paste", "Cancel"}) {
        // Paste is run without topmost and Cancel with it, so each answer pairs with one
        // placement.
        const bool topMost = caption == QStringLiteral("Cancel");
        // It starts opposite to the expected value, so a form that never shows fails the check.
        bool shownTopMost = !topMost;
        // The zero timer fires inside chooseSpacing's modal loop, once the form is visible.
        QTimer::singleShot(0, [caption, &shownTopMost] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (qobject_cast<BulkForm*>(window) && window->isVisible()) {
                    shownTopMost = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                    QTest::mouseClick(buttonOf(*window, caption), Qt::LeftButton);
                }
        });
        // chooseSpacing is true for Paste and false for Cancel.
        EXPECT_EQ(dialogs.chooseSpacing(spacing, topMost), !topMost) << caption;
        EXPECT_EQ(shownTopMost, topMost) << caption;
    }
}

TEST(BulkFormMarkupTest, TheSpacingFromTheFileIsShownAsTyped)
{
    // The display text looks like markup; it must appear exactly as typed.
    SpacingState spacing{"\r", "<img src=/nonexistent/picture.png>", 0};
    BulkForm form(" Tamber Clips", spacing);
    form.show();
    EXPECT_EQ(form.findChild<QLabel*>("Display")->text(), "<img src=/nonexistent/picture.png>");
    // Every label in the form is plain text, so no text from a file is read as markup.
    for (const QLabel* label : form.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

} // namespace
} // namespace tc
