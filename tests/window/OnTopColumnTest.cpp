/*
 * Checks floating one column on top. toggleOnTopColumn shrinks the edit state to a narrow topmost
 * window, hides the other columns, moves or hides the letters and remembers the full window's
 * place. A second call with the same column puts all of it back. The fixture gives the main window
 * a caption height, switches the notice off and places the full window at (1500, 900) twips with
 * the letters on the clipboard column. Later tests cover placement, focus, the notice, the narrow
 * drag panels, the real EditWindow and the notice dialog.
 */
#include "window/OnTopColumn.h"

#include "columns/DragStart.h"
#include "core/ColumnMarks.h"
#include "core/EditLayout.h"
#include "core/EditState.h"
#include "core/OnTopState.h"
#include "core/TargetWindows.h"
#include "core/WindowFrame.h"
#include "window/Letters.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"
#include "views/dialogs/FormFill.h"
#include "views/dialogs/QtModalDialogs.h"
#include "views/MainWindowWidgets.h"
#include "views/mainwindow/EditWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tc {
namespace {

constexpr ColumnKind kColumns[] = {ColumnKind::Clipboard, ColumnKind::Palette, ColumnKind::Group,
                                   ColumnKind::Palette4};
// The tooltip on the header of each column still shown while one floats; it is empty otherwise.
const QString kTip = " Click for full display. ";

// The screen is 1280 x 1024 pixels at 15 twips per pixel: 19200 x 15360 twips.
struct OnTopColumnTest : ::testing::Test {
    OnTopColumnTest()
    {
        f.app.targets.mainWindow = f.windows.addWindow("main", true);
        f.app.frame.captionHeight = 300;
        // The notice is switched off so toggling opens no dialog; the notice test switches it back
        // on.
        f.app.settings.onTopNoticeOff = 1;
        f.app.edit.windowPosition = QPoint(1500, 900);
        f.app.edit.letterColumn = ColumnKind::Clipboard;
    }
    EditState& e() { return f.app.edit; }
    bool topMost() const { return f.windows.window(f.app.targets.mainWindow).topMost; }
    test::AppFixture f;
};

TEST_F(OnTopColumnTest, EachColumnFloatsAloneAndTheFullWindowComesBackAsItWas)
{
    struct Case {
        ColumnKind column;
        ColumnKind lettersOn;        // where the letters stand before
        ColumnKind lettersWhileUp;   // where they stand while the column floats
        bool lettersHidden;
        std::vector<ColumnKind> shown; // columns left in the window
    };
    // Floating the clipboard or palette 4 keeps both those columns, so letters on either move to
    // the palette. Floating the palette or group keeps that column alone, and the letters stay
    // where they were but are hidden.
    const Case cases[] = {
        {ColumnKind::Clipboard, ColumnKind::Clipboard, ColumnKind::Palette, false,
         {ColumnKind::Clipboard, ColumnKind::Palette4}},
        {ColumnKind::Palette4, ColumnKind::Palette4, ColumnKind::Palette, false,
         {ColumnKind::Clipboard, ColumnKind::Palette4}},
        {ColumnKind::Palette4, ColumnKind::Group, ColumnKind::Group, false, {ColumnKind::Clipboard, ColumnKind::Palette4}},
        {ColumnKind::Palette, ColumnKind::Clipboard, ColumnKind::Clipboard, true, {ColumnKind::Palette}},
        {ColumnKind::Group, ColumnKind::Palette, ColumnKind::Palette, true, {ColumnKind::Group}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.column));
        moveLetters(f.app.edit, c.lettersOn);
        // A selected slot is cleared on floating, as slot -1 shows.
        f.app.columns.slotRef = {c.column, 3};
        toggleOnTopColumn(f.app, c.column);

        EXPECT_EQ(floatingColumn(f.app), c.column);
        EXPECT_EQ(f.app.columns.slotRef.slot, -1);
        EXPECT_EQ(e().letterColumn, c.lettersWhileUp);
        EXPECT_EQ(e().lettersHidden, c.lettersHidden);
        EXPECT_EQ(e().windowWidth, 2712 + 60);
        EXPECT_TRUE(e().placeWindow);
        EXPECT_EQ(e().column(c.column).frameLeft, 0);
        EXPECT_EQ(e().column(c.column).headerLeftAligned,
                  c.column == ColumnKind::Palette || c.column == ColumnKind::Group);
        for (ColumnKind k : kColumns) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), k) != c.shown.end();
            EXPECT_EQ(e().column(k).hiddenWhileFloating, !shown) << int(k);
            EXPECT_EQ(e().column(k).headerToolTip, shown ? kTip : QString()) << int(k);
        }
        EXPECT_TRUE(topMost());

        // Cleared so the next check proves that leaving sets it again.
        e().placeWindow = false;
        toggleOnTopColumn(f.app, c.column);
        EXPECT_EQ(f.app.onTop.column, 0);
        EXPECT_EQ(e().letterColumn, c.lettersOn);
        EXPECT_FALSE(e().lettersHidden);
        // The full window returns to the (1500, 900) it had before floating.
        EXPECT_EQ(e().windowPosition, QPoint(1500, 900));
        EXPECT_EQ(e().windowWidth, layout::kWindowWidth);
        EXPECT_TRUE(e().placeWindow);
        EXPECT_EQ(e().column(ColumnKind::Palette).frameLeft, layout::kPaletteColumnLeft);
        EXPECT_EQ(e().column(ColumnKind::Group).frameLeft, layout::kGroupColumnLeft);
        for (ColumnKind k : kColumns) {
            EXPECT_FALSE(e().column(k).hiddenWhileFloating);
            EXPECT_FALSE(e().column(k).headerLeftAligned);
            EXPECT_TRUE(e().column(k).headerToolTip.isEmpty());
        }
        EXPECT_FALSE(topMost());
    }
}

TEST_F(OnTopColumnTest, TheFirstFloatGoesToTheRightEdgeAndLaterOnesWhereTheWindowWasLeft)
{
    // Right edge, centred: (15360 - (8148 + 300)) / 2.
    const QPoint rightEdge(19200 - 2772, 3456);
    // With no remembered place, the first float goes to the right edge: 19200 - 2772 = 16428
    // across and 3456 down.
    toggleOnTopColumn(f.app, ColumnKind::Clipboard);
    EXPECT_EQ(e().windowPosition, rightEdge);

    f.app.onTop.memory.floatingPosition = QPoint(4000, 2000); // the user dragged it; the tick noted it
    toggleOnTopColumn(f.app, ColumnKind::Clipboard);
    toggleOnTopColumn(f.app, ColumnKind::Group);
    EXPECT_EQ(e().windowPosition, QPoint(4000, 2000));
    toggleOnTopColumn(f.app, ColumnKind::Group);
    // Leaving goes back to the full window's own place, not the floating one.
    EXPECT_EQ(e().windowPosition, QPoint(1500, 900));

    // A place off a screen that has since become smaller is not used.
    for (const QPoint offScreen : {QPoint(4000, 15361), QPoint(19201, 2000)}) {
        // (4000, 15361) lies below the 15360-twip height and (19201, 2000) right of the 19200
        // width, so each falls back to the right-edge place.
        f.app.onTop.memory.floatingPosition = offScreen;
        toggleOnTopColumn(f.app, ColumnKind::Palette);
        EXPECT_EQ(e().windowPosition, rightEdge);
        toggleOnTopColumn(f.app, ColumnKind::Palette);
    }
}

TEST_F(OnTopColumnTest, FloatingBringsThePasteTargetBackToTheFront)
{
    // The paste target is another program's window; after floating, it is in front again rather
    // than the main window.
    f.app.targets.pasteTarget = f.windows.addWindow("editor");
    f.windows.setForeground(f.app.targets.mainWindow);
    toggleOnTopColumn(f.app, ColumnKind::Clipboard);
    EXPECT_EQ(f.windows.foregroundWindow(), f.app.targets.pasteTarget);
}

TEST_F(OnTopColumnTest, TheNoticeShowsUntilTheUserAsksNotToSeeItAgainAlsoAfterARestart)
{
    f.app.settings.onTopNoticeOff = 0;
    toggleOnTopColumn(f.app, ColumnKind::Clipboard);
    EXPECT_EQ(f.dialogs.onTopNotices, 1);
    // The notice is placed level with the floating window's top.
    EXPECT_EQ(f.dialogs.onTopNoticeTop, e().windowPosition.y());
    toggleOnTopColumn(f.app, ColumnKind::Clipboard);
    EXPECT_EQ(f.dialogs.onTopNotices, 1) << "leaving shows nothing";

    f.dialogs.onTopNoticeAnswer = OnTopNoticeChoice::DontShowAgain;
    toggleOnTopColumn(f.app, ColumnKind::Clipboard);
    EXPECT_EQ(f.dialogs.onTopNotices, 2);
    EXPECT_EQ(f.app.settings.onTopNoticeOff, 1);
    // The choice is saved at once: re-reading the settings file gives the flag, so it holds after
    // a restart.
    EXPECT_EQ(SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini")).onTopNoticeOff, 1);
    toggleOnTopColumn(f.app, ColumnKind::Clipboard);
    toggleOnTopColumn(f.app, ColumnKind::Clipboard);
    EXPECT_EQ(f.dialogs.onTopNotices, 2);
}

TEST_F(OnTopColumnTest, DragsFromTheFloatingColumnBringUpTheNarrowPanels)
{
    // The group column floats, so drags from it use the second, narrow set of panels.
    toggleOnTopColumn(f.app, ColumnKind::Group);
    struct Case {
        DragKind kind;
        int slot;
        bool trash2;
        int trash2Top;
        bool bulk2;
    };
    // Slots 0 and 19 put the narrow trash at 6470 and slot 20 at 390; a drag of the whole group
    // column shows the second bulk frame instead of a trash.
    const Case cases[] = {
        {DragKind::GroupClip, 0, true, 6470, false},
        {DragKind::GroupClip, 19, true, 6470, false},
        {DragKind::GroupClip, 20, true, 390, false},
        {DragKind::GroupColumn, -1, false, 0, true},
    };
    for (const Case& c : cases) {
        startDrag(f.app, c.kind, c.slot, 1);
        EXPECT_EQ(e().trash2Shown, c.trash2) << c.slot;
        if (c.trash2) {
            EXPECT_EQ(e().trash2Top, c.trash2Top) << c.slot;
        }
        EXPECT_EQ(e().bulkFrame2Shown, c.bulk2) << c.slot;
        EXPECT_FALSE(e().trashShown || e().dropFrameShown || e().bulkFrameShown) << "the full window's panels";
        // hideTrash clears both narrow panels before the next case.
        hideTrash(f.app);
        EXPECT_FALSE(e().trash2Shown || e().bulkFrame2Shown);
    }
    // Back in the full window, the same drag shows the full window's trash.
    toggleOnTopColumn(f.app, ColumnKind::Group);
    startDrag(f.app, DragKind::GroupClip, 0, 1);
    EXPECT_TRUE(e().trashShown);
    EXPECT_FALSE(e().trash2Shown);
}

// The window itself: a left click on a header floats the column, another brings all back.
TEST_F(OnTopColumnTest, TheWindowFollowsAHeaderClick)
{
    EditWindow window(f.app);
    window.show();
    const QSize full = window.size();
    // A left click on a column's header label toggles floating for that column.
    QTest::mouseClick(test::headerLabel(window, ColumnKind::Palette), Qt::LeftButton);
    f.app.edit.notifyIfChanged(); // as the event loop does before it waits
    EXPECT_EQ(floatingColumn(f.app), ColumnKind::Palette);
    // 2772 twips / 15 = 184.8, shown as 185 pixels; the palette frame moves to x 0 and the other
    // frames hide.
    EXPECT_EQ(window.width(), 185); // 2772 twips
    EXPECT_EQ(window.columnFrame(ColumnKind::Palette)->x(), 0);
    EXPECT_TRUE(window.columnFrame(ColumnKind::Palette)->isVisible());
    for (ColumnKind hidden : {ColumnKind::Clipboard, ColumnKind::Group, ColumnKind::Palette4})
        EXPECT_FALSE(window.columnFrame(hidden)->isVisible()) << int(hidden);
    EXPECT_EQ(test::headerLabel(window, ColumnKind::Palette)->toolTip(), kTip);
    EXPECT_TRUE(test::headerLabel(window, ColumnKind::Palette)->alignment() & Qt::AlignLeft);

    QTest::mouseClick(test::headerLabel(window, ColumnKind::Palette), Qt::LeftButton);
    f.app.edit.notifyIfChanged();
    EXPECT_EQ(f.app.onTop.column, 0);
    // The full window comes back at its earlier size, and the palette frame again stands at 2736
    // twips, 182 pixels.
    EXPECT_EQ(window.size(), full);
    EXPECT_EQ(window.columnFrame(ColumnKind::Palette)->x(), 182); // 2736 twips
    EXPECT_TRUE(window.columnFrame(ColumnKind::Clipboard)->isVisible());
    EXPECT_TRUE(test::headerLabel(window, ColumnKind::Palette)->toolTip().isEmpty());
    EXPECT_EQ(test::headerLabel(window, ColumnKind::Palette)->alignment(), Qt::AlignCenter);
}

TEST(FormFillNotice, StandsAtTheRightEdgeAndReportsTheChoice)
{
    SimWindowSystem windows;
    // Built directly on a simulated window system, without the app fixture.
    QtModalDialogs dialogs(" Tamber Clips", [] {}, windows);
    for (const char* caption : {"Close", "Don't show this again"}) {
        QRect shownAt;
        QStringList texts;
        // The zero-delay timer fires inside the modal loop once the notice is up: it reads the
        // visible FormFill's frame and labels and clicks the button with this round's caption.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!qobject_cast<FormFill*>(w) || !w->isVisible())
                    continue;
                shownAt = w->frameGeometry();
                for (QLabel* label : w->findChildren<QLabel*>())
                    texts << label->text();
                for (QPushButton* b : w->findChildren<QPushButton*>())
                    if (b->text() == caption)
                        QTest::mouseClick(b, Qt::LeftButton);
            }
        });
        // The 3000 is a top in twips; the frame's top of 200 pixels is 3000 / 15, and its right
        // side ends at pixel column 1279.
        const OnTopNoticeChoice choice = dialogs.showOnTopNotice(3000);
        EXPECT_EQ(choice, caption == QStringLiteral("Close") ? OnTopNoticeChoice::Close
                                                             : OnTopNoticeChoice::DontShowAgain);
        EXPECT_EQ(shownAt.top(), 200);
        EXPECT_EQ(shownAt.right(), 1279);
        EXPECT_EQ(texts, QStringList({"On Top Mode",
                                      "This column remains on top of your working application so that you can paste "
                                      "multiple times without having to re-activate.",
                                      "To go back to the main display, click on the column header again."}));
    }
}

} // namespace
} // namespace tc
