/*
 * Tests the quick help panel, which shows a title and a text for the control under the mouse.
 * Controls are registered with a fixed entry or with a function that is asked each time help is
 * shown. Pointing is simulated by sending enter events, and a marker written into the title shows
 * whether the panel drew again.
 */
#include "views/widgets/QuickHelpPanel.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace tc {
namespace {

const HelpText kSaveHelp{"Save Button", "Keeps the clip."};
const HelpText kCancelHelp{"Cancel Button", "Leaves it as it was."};
const HelpText kPanelHelp{"Quick Help", "Shows help for the item the mouse is over."};
const QString kDrawnElsewhere = QStringLiteral("drawn elsewhere");

struct QuickHelpPanelTest : ::testing::Test {
    QuickHelpPanelTest()
    {
        // save and saveLabel share one entry, so moving between them must not redraw.
        panel.explain(&save, kSaveHelp);
        panel.explain(&saveLabel, kSaveHelp);
        // The cancel entry is a function, so a change of cancelAsSave shows up the next time help
        // for cancel is asked.
        panel.explain(&cancel, [this]() -> const HelpText& { return cancelAsSave ? kSaveHelp : kCancelHelp; });
        panel.explain(&panel, kPanelHelp);
        window.show();
    }
    static void pointAt(QWidget* control)
    {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(control, &enter);
    }
    // Marks the labels, so that a later check tells whether the panel drew them again.
    void markLabels() { panel.title()->setText(kDrawnElsewhere); }
    QString title() const { return panel.title()->text(); }

    // The window is declared first so that it is destroyed last. Its children are destroyed before
    // it and remove themselves from it, so it does not delete them a second time.
    QWidget window;
    QWidget save{&window};
    QWidget saveLabel{&window};
    QWidget cancel{&window};
    QWidget unexplained{&window};
    QuickHelpPanel panel{&window, 4};
    bool cancelAsSave = false;
};

TEST_F(QuickHelpPanelTest, PointingShowsTheControlsHelpAndControlsSharingAnEntryDrawItOnce)
{
    pointAt(&save);
    EXPECT_EQ(title(), "Save Button");
    EXPECT_EQ(panel.text()->text(), "Keeps the clip.");
    markLabels();
    pointAt(&saveLabel); // the same entry: nothing is drawn
    EXPECT_EQ(title(), kDrawnElsewhere);
    pointAt(&unexplained); // no help: the panel stays as it was
    EXPECT_EQ(title(), kDrawnElsewhere);
    pointAt(&cancel);
    EXPECT_EQ(title(), "Cancel Button");
    // The panel's title, its text label and the panel itself all show the panel's own help.
    // Pointing at save first makes each check a change of entry.
    for (QWidget* part : std::initializer_list<QWidget*>{panel.title(), panel.text(), &panel}) {
        pointAt(&save);
        pointAt(part);
        EXPECT_EQ(title(), "Quick Help");
    }
}

TEST_F(QuickHelpPanelTest, HelpThatFollowsTheWindowsStateIsAskedForEachTime)
{
    pointAt(&cancel);
    EXPECT_EQ(title(), "Cancel Button");
    cancelAsSave = true;
    // Asking again for the same control calls the function again and draws the entry it now
    // returns.
    panel.showHelpOf(&cancel);
    EXPECT_EQ(title(), "Save Button");
}

TEST_F(QuickHelpPanelTest, HelpHandedInDirectlyMakesTheNextTableEntryDrawAgain)
{
    pointAt(&save);
    panel.showHelp(QStringLiteral("Column Header"), QStringLiteral("CLICK = Float column."));
    EXPECT_EQ(title(), "Column Header");
    // After help handed in directly, the save entry that was shown before is drawn again rather
    // than taken as unchanged.
    pointAt(&saveLabel);
    EXPECT_EQ(title(), "Save Button");
    // Both labels use plain text.
    EXPECT_EQ(panel.title()->textFormat(), Qt::PlainText);
    EXPECT_EQ(panel.text()->textFormat(), Qt::PlainText);
}

} // namespace
} // namespace tc
