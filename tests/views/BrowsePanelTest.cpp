/*
 * Tests the EditWindow's browse panel: where it sits, the quick help each of its controls shows,
 * and how the recorder buttons behave while a browse plays and once it stops. The fixture writes
 * group files 2 and 5 in Lib0, loads the columns and refreshes the name panels before it shows the
 * window. Each step that changes the edit state is followed by notifyIfChanged, and only then does
 * the test read the window.
 */
#include "views/mainwindow/BrowsePanel.h"

#include "columns/ColumnLoading.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "window/Browsing.h"
#include "store/SelectionFiles.h"
#include "support/AppFixture.h"
#include "views/MainWindowWidgets.h"
#include "views/mainwindow/EditWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tc {
namespace {

struct BrowsePanelTest : ::testing::Test {
    BrowsePanelTest()
    {
        // Only groups 2 and 5 hold a file, so '>' can be seen to land on 2 and '>>' to go on to 5.
        for (const int g : {2, 5})
            f.folder.write(QStringLiteral("Data/Lib0/Group%1.0").arg(g), "body");
        loadAllColumns(f.app);
        refreshNamePanels(f.app);
        f.app.edit.notifyIfChanged();
        window.show();
    }
    QFrame& panel() const { return *test::child<QFrame>(window, "BrowsePanel"); }
    // Matches the caption exactly and returns null when no button has it.
    QPushButton* button(const QString& caption) const
    {
        for (QPushButton* b : panel().findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }
    // No recorder button looks pressed.
    bool noRecorderButtonDown() const
    {
        // All five must be unchecked; any checked one makes this false.
        for (const char* caption : {">", "<", ">>", "<<", "Stop"})
            if (button(caption)->isChecked())
                return false;
        return true;
    }
    void pointAt(QWidget* w)
    {
        // The point (3, 3) is inside any control, and the global point is mapped from it, so the
        // move lands on w itself.
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        f.app.edit.notifyIfChanged();
    }
    test::AppFixture f;
    EditWindow window{f.app};
};

TEST_F(BrowsePanelTest, SitsInTheLowerRightAndEachControlShowsItsOwnQuickHelp)
{
    // At 15 twips per pixel, truncated: 8256/15 is 550, 5400/15 is 360, 3648/15 is 243 and 2688/15
    // is 179.
    EXPECT_EQ(panel().geometry(), QRect(550, 360, 243, 179)); // 8256, 5400, 3648 x 2688 twips
    QLabel* title = window.helpLabel(0);
    // Each pair is a control and the heading it should show. The last entry is the panel itself,
    // whose bare area gives the heading for all the group controls.
    const std::pair<QWidget*, const char*> controls[] = {
        {button(">"), "Group Browse Controls"},
        {test::child<QLabel>(panel(), "GroupName"), "Group Name"},
        {test::child<QLabel>(panel(), "LibraryName"), "Library Name"},
        {button("Next Empty Group"), "Empty Group Finder"},
        {button("Fast"), "Browse Speed Controls"},
        {button("Name Group"), "Name Group Control"},
        {&panel(), "Clip Group Controls"},
    };
    for (const auto& [control, expected] : controls) {
        // Stops at a missing control instead of passing null to pointAt.
        ASSERT_NE(control, nullptr) << expected;
        pointAt(control);
        EXPECT_EQ(title->text(), expected);
    }
}

TEST_F(BrowsePanelTest, RecorderButtonsLookPressedOnlyWhilePlaying)
{
    changeBrowseSpeed(f.app, 1);
    QTest::mouseClick(button(">"), Qt::LeftButton);
    // '>' makes one step, to group 2, the first group with a file.
    EXPECT_EQ(f.app.groupView(Which::Right).group, 2);
    EXPECT_TRUE(noRecorderButtonDown()); // ">" does not stay down

    QTest::mouseClick(button(">>"), Qt::LeftButton);
    f.app.edit.notifyIfChanged();
    EXPECT_EQ(f.app.groupView(Which::Right).group, 5);
    // While '>>' plays, its button stays checked and the stepping and naming buttons are disabled.
    EXPECT_TRUE(button(">>")->isChecked());
    for (QWidget* disabled : {static_cast<QWidget*>(button(">")), static_cast<QWidget*>(button("<")),
                              static_cast<QWidget*>(button("Name Group")), static_cast<QWidget*>(button("Name Library"))})
        EXPECT_FALSE(disabled->isEnabled());
    EXPECT_TRUE(button("Medium")->isChecked());

    // A press on a slot stops the play, as "Stop" does.
    QTest::mousePress(test::slotLabel(window, ColumnKind::Group, 3), Qt::LeftButton);
    // The press is followed by notifyIfChanged so the buttons are up to date before the checks.
    f.app.edit.notifyIfChanged();
    EXPECT_EQ(f.app.edit.browseState, 0);
    EXPECT_TRUE(noRecorderButtonDown());
    EXPECT_TRUE(button(">")->isEnabled());
    // The group reached, 5, is also written to the right column's selection file.
    EXPECT_EQ(readGroupSelection(f.app.groupView(Which::Right).folder, Which::Right), 5);
}

} // namespace
} // namespace tc
