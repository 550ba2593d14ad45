/*
 * Checks the help window and the about window: how they open, what they show, how they handle keys
 * and how the help window stacks over a modal chooser. openHelpWindows finds open help windows by
 * scanning every application widget for a visible FAQForm, so tests can count them without holding
 * a pointer.
 */
#include "views/dialogs/AboutForm.h"
#include "views/dialogs/FAQForm.h"

#include "chooser/ChooserFixture.h"
#include "chooser/ChooserFlow.h"
#include "core/ApplicationTitle.h"
#include "core/EditState.h"
#include "core/KeyState.h"
#include "store/SettingsRecord.h"
#include "views/dialogs/LibForm.h"
#include "views/dialogs/QtModalDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tc {
namespace {

// Only visible forms are counted, so a hidden help window that has not been deleted is left out.
QList<FAQForm*> openHelpWindows()
{
    QList<FAQForm*> open;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* form = qobject_cast<FAQForm*>(w); form && form->isVisible())
            open << form;
    return open;
}

TEST(HelpWindowsTest, TheHelpWindowOpensOnceSwitchesQuickHelpOnAnswersAndClosesOnEsc)
{
    test::AppFixture f;
    f.app.settings.quickHelpOff = 1;
    f.app.edit.quickHelpShown = false;
    // Called twice, yet only one window opens. Opening it also turns quick help on in both the
    // settings and the edit state.
    showHelpWindow(f.app);
    showHelpWindow(f.app);
    ASSERT_EQ(openHelpWindows().size(), 1);
    EXPECT_EQ(f.app.settings.quickHelpOff, 0);
    EXPECT_TRUE(f.app.edit.quickHelpShown);

    // A QPointer so that a deleted form reads as null.
    QPointer<FAQForm> form = openHelpWindows().front();
    EXPECT_EQ(form->windowTitle(), applicationTitle());
    auto* question = form->findChild<QLabel*>("Label1_6");
    ASSERT_TRUE(question);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(question, &enter);
    const auto* answer = form->findChild<QLabel*>("HelpLabel");
    ASSERT_TRUE(answer);
    // The answer label shows FAQ answer 6 as plain text, with its carriage returns removed.
    EXPECT_EQ(answer->text(), QString(faqAnswer(6)).remove('\r'));
    EXPECT_EQ(answer->textFormat(), Qt::PlainText);

    QTest::keyRelease(form, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(openHelpWindows().isEmpty());
}

// A modal dialog takes the input of every window not above it: the help window opened with F1
// in the chooser stands above the chooser.
TEST(HelpWindowsTest, F1InTheChooserOpensTheHelpWindowAboveIt)
{
    test::ChooserFixture f;
    QtModalDialogs dialogs(applicationTitle(), [] {}, f.windows);
    dialogs.setShowHelp([&f] { showHelpWindow(f.app); });
    f.app.dialogs = &dialogs;
    QPointer<QWidget> chooser;
    QPointer<QWidget> help;
    // Runs once the chooser's modal loop is running, because chooseLibrary below blocks until the
    // chooser closes.
    QTimer::singleShot(0, [&] {
        chooser = qobject_cast<LibForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(chooser);
        QTest::keyRelease(chooser, Qt::Key_F1);
        const QList<FAQForm*> open = openHelpWindows();
        ASSERT_EQ(open.size(), 1);
        help = open.front();
        // The help window is parented to the chooser.
        EXPECT_EQ(help->parentWidget(), chooser.data());
        QTest::keyRelease(chooser, Qt::Key_Escape);
    });
    chooseLibrary(f.app, Which::Right);
    // It closed with the chooser, rather than stay behind where nothing could reach it.
    QApplication::processEvents();
    // The guarded pointer is null, so the help window was deleted.
    EXPECT_FALSE(help);
    EXPECT_TRUE(openHelpWindows().isEmpty());
}

TEST(HelpWindowsTest, TheAboutWindowShowsTheVersionAndItsEscIsNotTheMainWindows)
{
    test::AppFixture f;
    QCoreApplication::setApplicationVersion("9.8.7");
    AboutForm form(f.app);
    EXPECT_EQ(form.windowTitle(), applicationTitle());
    auto* version = form.findChild<QLabel*>("Version");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->text(), "Version 9.8.7");

    form.show();
    QTest::keyClick(&form, Qt::Key_F1);
    // F1 leaves the about window open.
    EXPECT_TRUE(form.isVisible());
    QTest::keyPress(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Escape closes the window on its press and sets swallowNextKey, so the matching release is
    // not acted on as the main window's Escape.
    EXPECT_TRUE(f.app.keys.swallowNextKey);
}

} // namespace
} // namespace tc
