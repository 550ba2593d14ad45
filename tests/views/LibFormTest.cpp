/*
 * Tests the chooser dialog that picks a library or a group for a column. The first test opens it
 * through chooseLibrary, which blocks in the modal dialog, so a zero-delay timer queued beforehand
 * acts on the dialog once its event loop runs. The other tests build a LibForm directly on a
 * ChooserState and drive it with keys. Results are read back from the group view, the stored
 * selection file and the loaded column.
 */
#include "views/dialogs/LibForm.h"

#include "chooser/ChooserFixture.h"
#include "chooser/ChooserFlow.h"
#include "core/ApplicationTitle.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "views/dialogs/QtModalDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tc {
namespace {

using test::ChooserFixture;

TEST(LibFormTest, AClickOnAnItemClosesTheChooserAndLoadsTheLibrary)
{
    ChooserFixture f;
    f.putClip(6, 0, 0, "from library 7");
    QtModalDialogs dialogs(applicationTitle(), [] {}, f.windows);
    f.app.dialogs = &dialogs;
    QString caption;
    QSize size;
    // The lambda runs inside the modal loop. An ASSERT there only leaves the lambda, so the checks
    // after chooseLibrary still compare whatever was captured.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<LibForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        caption = form->windowTitle();
        size = form->size();
        // The hotkey label named hotkey99 reads 100, one above the number in its name.
        EXPECT_EQ(form->findChild<QLabel*>("hotkey99")->text(), "100");
        QTest::mouseClick(form->findChild<QLabel*>("Item6"), Qt::LeftButton);
    });
    chooseLibrary(f.app, Which::Right);
    EXPECT_EQ(caption, " Tamber Clips - Selecting library for right column");
    // With integer division this is 792 by 539.
    EXPECT_EQ(size, QSize(11892 / 15, 8088 / 15));
    EXPECT_EQ(f.app.groupView(Which::Right).library, 6);
    EXPECT_EQ(readLibrarySelection(f.app.folders.data, Which::Right), 6);
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Group, 0).caption, "from library 7");
    EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST(LibFormTest, TypedDigitsAndEnterPickAGroup)
{
    ChooserFixture f;
    ChooserState chooser(f.app, ChooserMode::GroupRight);
    LibForm form(chooser, 15, 15);
    form.show();
    // Typing 4 then 2 picks the group at index 41, one below the typed number, as the last check
    // shows.
    QTest::keyClick(&form, Qt::Key_4);
    QTest::keyClick(&form, Qt::Key_2);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    // Closing the form only ends the dialog; the choice reaches the group view when apply runs.
    chooser.apply();
    EXPECT_EQ(f.app.groupView(Which::Right).group, 41);
}

TEST(LibFormTest, ItemNamesAreShownAsTyped)
{
    ChooserFixture f;
    f.nameRecord(f.libNames(), 3, "<img src=/nonexistent/picture.png>");
    f.nameRecord(f.libNames(), 4, "<b>x</b>");
    ChooserState chooser(f.app, ChooserMode::LibraryRight);
    LibForm form(chooser, 15, 15);
    form.show();
    EXPECT_EQ(form.findChild<QLabel*>("Item3")->text(), "<img src=/nonexistent/picture.png>");
    EXPECT_EQ(form.findChild<QLabel*>("Item4")->text(), "<b>x</b>");
    // Every label, not only the item labels, must use plain text, so markup in a name is never
    // rendered. The failing label's text is printed.
    for (const QLabel* label : form.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

} // namespace
} // namespace tc
