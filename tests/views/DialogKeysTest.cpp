/*
 * Checks keys inside QtModalDialogs with a full AppFixture. Escape that closes the column-full
 * reminder or the dialling notice must also set the app's swallowNextKey flag. F1 in the
 * highlights dialog must call the help callback once, whether the dialog is placed below a name or
 * by its corner.
 */
#include "views/dialogs/PhoneForm.h"
#include "views/dialogs/QtModalDialogs.h"

#include "core/ApplicationTitle.h"
#include "core/KeyState.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tc {
namespace {

// Runs `open`, which shows a modal dialog, and `act` on that dialog once it is up; a dialog
// that `act` leaves open is closed, so that a fault fails the test rather than hang it.
void withModalDialog(const std::function<void()>& open, const std::function<void(QWidget*)>& act)
{
    // The zero timer fires once open() is inside the dialog's modal loop, so activeModalWidget is
    // that dialog.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        act(dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            // Closing it ends open() rather than hanging the test.
            dialog->close();
        }
    });
    open();
}

struct DialogKeysTest : ::testing::Test {
    DialogKeysTest()
    {
        // The callbacks record what the tests check: a help count and the app's swallow flag.
        dialogs.setShowHelp([this] { ++helpShown; });
        dialogs.setSwallowNextKey([this] { f.app.keys.swallowNextKey = true; });
    }
    test::AppFixture f;
    QtModalDialogs dialogs{applicationTitle(), [] {}, f.windows};
    int helpShown = 0;
};

TEST_F(DialogKeysTest, EscClosingANoticeIsNotAlsoTheMainWindows)
{
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"full-clipboard reminder", [this] { dialogs.remindColumnFull(); }},
        {"dialling notice",
         [this] {
             // The dialling notice is built directly, with its own swallow callback.
             PhoneForm form(applicationTitle(), "Dialing.....", [this] { f.app.keys.swallowNextKey = true; });
             form.exec();
         }},
    };
    for (const Case& c : cases) {
        // Cleared first, so each case proves its own dialog set the flag.
        f.app.keys.swallowNextKey = false;
        withModalDialog(c.open, [](QWidget* dialog) { QTest::keyPress(dialog, Qt::Key_Escape); });
        EXPECT_TRUE(f.app.keys.swallowNextKey) << c.what;
    }
}

TEST_F(DialogKeysTest, F1OpensTheHelpInTheHighlightsDialogWhereverItStands)
{
    struct Case {
        const char* what;
        std::function<void(HighlightChoice&)> open;
    };
    const Case cases[] = {
        {"below a name", [this](HighlightChoice& c) { dialogs.editHighlights(c, {300, 300}, 9000); }},
        {"by its corner (Name Group, Name Library)",
         [this](HighlightChoice& c) { dialogs.editHighlightsAtCorner(c, {9000, 9000}); }},
    };
    for (const Case& c : cases) {
        helpShown = 0;
        HighlightChoice choice;
        withModalDialog([&] { c.open(choice); }, [](QWidget* dialog) {
            // Only a release of F1 is sent; help must open once from it.
            QTest::keyRelease(dialog, Qt::Key_F1);
            // Closed here, so withModalDialog reports no failure.
            dialog->close();
        });
        EXPECT_EQ(helpShown, 1) << c.what;
    }
}

} // namespace
} // namespace tc
