/*
 * Exercises the main edit window against the application state it renders. The fixture writes one
 * named, coloured clipboard thumb, loads every column, publishes the state with notifyIfChanged
 * and shows the window. Tests then change state directly or send synthetic mouse and key events,
 * call notifyIfChanged or run one pass of the event loop, and check the widgets. Geometry is
 * checked in pixels derived from twips at 15 twips per pixel. Several tests watch the settings
 * file, the fake key sender or the notice list for side effects, and a last test checks the
 * mapping from Qt key events to virtual key codes.
 */
#include "views/mainwindow/EditWindow.h"

#include "capture/CaptureStep.h"
#include "columns/ColumnLoading.h"
#include "core/CaptureState.h"
#include "core/ColumnMarks.h"
#include "core/EditLayout.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "core/PasteState.h"
#include "core/TargetWindows.h"
#include "window/ColumnCommands.h"
#include "window/KeyHandling.h"
#include "window/Letters.h"
#include "window/StartState.h"
#include "paste/SlotClick.h"
#include "store/ClipFile.h"
#include "store/NameFiles.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"
#include "support/EventLoopPass.h"
#include "views/MainWindowWidgets.h"
#include "views/mainwindow/VirtualKeys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace tc {
namespace {

struct EditWindowTest : ::testing::Test {
    EditWindowTest()
    {
        // Clipboard slot 0 gets the name "hello" and a 0x00FF00 highlight, which later tests read
        // back from its label.
        test::AppFixture::writeThumb(clipboardClipPaths(f.app.folders.clipboard, 0).thumbFile, "hello", 0x00FF00);
        f.folder.write("Data/Clips/Clip0.img", "x");
        loadAllColumns(f.app);
        // Publishes the loaded state before the window is shown, so the first display already
        // reflects it.
        f.app.edit.notifyIfChanged();
        window.show();
    }
    template <typename Widget = QWidget>
    Widget* child(const QString& name) const { return test::child<Widget>(window, name); }
    // Buttons are found by the index or mode in their object names, such as "MenuButton_5".
    QPushButton* menuButton(int index) const { return child<QPushButton>(QStringLiteral("MenuButton_%1").arg(index)); }
    QPushButton* pasteModeButton(int mode) const
    {
        return child<QPushButton>(QStringLiteral("PasteModeButton_%1").arg(mode));
    }
    // "IndirectPasteFace" or "CaptureOffFace".
    QLabel* face(ColumnKind kind, const char* name) const
    {
        return test::child<QLabel>(*window.columnFrame(kind), name);
    }

    test::AppFixture f;
    EditWindow window{f.app};
};

TEST_F(EditWindowTest, LayoutFollowsTheDesignInTwips)
{
    EXPECT_EQ(window.size(), QSize(796, 543)); // 11940 x 8148 twips at 15 twips per pixel
    EXPECT_EQ(window.columnFrame(ColumnKind::Palette)->geometry(), QRect(182, 0, 181, 540));
    EXPECT_EQ(window.columnFrame(ColumnKind::Group)->x(), 365);
    // Slot 0 starts 432 twips down: 432 / 15 = 28.8, shown at y 29.
    EXPECT_EQ(test::slotLabel(window, ColumnKind::Clipboard, 0)->geometry(), QRect(2, 29, 171, 17));
    // Each further slot adds 252 twips, so slot 29 sits at (432 + 7308) / 15 = 516.
    EXPECT_EQ(test::slotLabel(window, ColumnKind::Clipboard, 29)->y(), (432 + 252 * 29) / 15);
    EXPECT_EQ(test::slotLabel(window, ColumnKind::Palette4, 0)->height(), 16); // palette 4 does not grow
    EXPECT_FALSE(window.sizePolicy().horizontalPolicy() == QSizePolicy::Expanding);
}

TEST_F(EditWindowTest, SlotsShowNamesAndColours)
{
    QLabel* slot = test::slotLabel(window, ColumnKind::Clipboard, 0);
    EXPECT_EQ(slot->text(), "hello");
    EXPECT_EQ(slot->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(test::headerLabel(window, ColumnKind::Clipboard)->text(), "Clipboard");
    EXPECT_EQ(test::headerLabel(window, ColumnKind::Palette)->text(), "Palette 1");
}

// Behaviour tells the window nothing: what it changed shows once the event loop has run, in one
// render however many things changed.
TEST_F(EditWindowTest, ChangesShowAfterThePassOfTheEventLoopInOneRender)
{
    // Counts emissions of EditState::changed, which the window renders on, across the whole test.
    QSignalSpy renders(&f.app.edit, &EditState::changed);
    // Three changes of different kinds follow, and none of them calls the window.
    showPalette4(f.app, true);
    toggleCapture(f.app.capture); // kept outside the edit state
    f.app.edit.slot(ColumnKind::Group, 2).caption = QStringLiteral("renamed");
    EXPECT_TRUE(window.columnFrame(ColumnKind::Clipboard)->isVisible()) << "not before the loop has run";

    test::runOnePassOfTheEventLoop();
    // All three changes above produce a single changed signal.
    EXPECT_EQ(renders.count(), 1);
    EXPECT_TRUE(window.columnFrame(ColumnKind::Palette4)->isVisible());
    EXPECT_FALSE(window.columnFrame(ColumnKind::Clipboard)->isVisible());
    // Capture went off, so the capture-off face shows on the column that is now visible.
    EXPECT_TRUE(face(ColumnKind::Palette4, "CaptureOffFace")->isVisible());
    EXPECT_EQ(test::slotLabel(window, ColumnKind::Group, 2)->text(), "renamed");

    // A change made after the first render produces exactly one more signal.
    setFormFillMode(f.app.paste, 1);
    test::runOnePassOfTheEventLoop();
    EXPECT_EQ(renders.count(), 2);
    EXPECT_EQ(pasteModeButton(1)->palette().color(QPalette::Button), QColor(255, 0, 0));
    test::runOnePassOfTheEventLoop();
    EXPECT_EQ(renders.count(), 2) << "nothing changed since";
}

TEST_F(EditWindowTest, RightClickOnTheClipboardHeaderShowsPalette4)
{
    EXPECT_TRUE(window.columnFrame(ColumnKind::Clipboard)->isVisible());
    EXPECT_FALSE(window.columnFrame(ColumnKind::Palette4)->isVisible());
    QTest::mouseClick(test::headerLabel(window, ColumnKind::Clipboard), Qt::RightButton);
    f.app.edit.notifyIfChanged(); // as the event loop does before it waits
    EXPECT_FALSE(window.columnFrame(ColumnKind::Clipboard)->isVisible());
    EXPECT_TRUE(window.columnFrame(ColumnKind::Palette4)->isVisible());
    QTest::mouseClick(test::headerLabel(window, ColumnKind::Palette4), Qt::RightButton);
    f.app.edit.notifyIfChanged();
    EXPECT_TRUE(window.columnFrame(ColumnKind::Clipboard)->isVisible());
}

TEST_F(EditWindowTest, PointingAtThePreviewBringsUpTheControlPanel)
{
    EXPECT_FALSE(child("ControlPanel")->isVisible());
    QTest::mouseMove(child("PreviewPanel"), QPoint(20, 20));
    // A synthetic move event is sent to the preview panel as well as QTest's pointer move; the
    // panel's handling of it brings up the control panel.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(child("PreviewPanel"), &move);
    f.app.edit.notifyIfChanged();
    EXPECT_TRUE(child("ControlPanel")->isVisible());
    EXPECT_EQ(menuButton(MenuTwoGroups)->text(), "Two Groups");
    QTest::mouseClick(menuButton(MenuTwoGroups), Qt::LeftButton);
    f.app.edit.notifyIfChanged();
    // Pressing "Two Groups" swaps its caption to the other layout and disables the palette switch
    // button.
    EXPECT_EQ(menuButton(MenuTwoGroups)->text(), "Pallete and Group");
    EXPECT_FALSE(menuButton(MenuSwitchPalette)->isEnabled());
}

TEST_F(EditWindowTest, PointingAtSlotsHeadersAndButtonsShowsTheirQuickHelp)
{
    // Each hover sends a move carrying the widget's global position, then publishes the state so
    // the help labels are rendered.
    auto pointAt = [this](QWidget* w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        f.app.edit.notifyIfChanged();
    };
    QLabel* title = window.helpLabel(0);
    EXPECT_TRUE(title->font().bold());
    // The help title is bold, on a frame whose background is 255, 255, 192.
    EXPECT_EQ(title->parentWidget()->palette().color(QPalette::Window), QColor(255, 255, 192));
    pointAt(test::slotLabel(window, ColumnKind::Clipboard, 0));
    EXPECT_EQ(title->text(), "Clipboard Clip");
    EXPECT_EQ(window.helpLabel(1)->text(),
              "CLICK = Paste\nRIGHT CLICK = Name/Color/Edit\nDRAG = Move/Delete/External Edit\nRIGHT DRAG = Copy");
    pointAt(test::slotLabel(window, ColumnKind::Clipboard, 1));
    // Only slot 0 has a thumb, so slot 1's help differs from that of an occupied slot.
    EXPECT_EQ(title->text(), "Clipboard Area");
    pointAt(test::headerLabel(window, ColumnKind::Palette));
    EXPECT_EQ(title->text(), "Column Header");
    pointAt(child<QPushButton>("CaptureButton"));
    EXPECT_EQ(title->text(), "Clip Capture On/Off");
    pointAt(menuButton(5));
    EXPECT_EQ(title->text(), "Text Search");
    pointAt(test::letterMask(window, ColumnKind::Group, 3));
    EXPECT_EQ(title->text(), "Pasting Key");
}

TEST_F(EditWindowTest, DraggingAHeaderBringsUpTheBulkTargetsAndADropThereBulkPastes)
{
    // A paste target window lets the drop send keys, and slot 0 gets a text clip to paste.
    f.app.targets.pasteTarget = f.windows.addWindow("editor");
    writeTextOnlyClipFile(clipboardClipPaths(f.app.folders.clipboard, 0).clipFile, "hello");
    QLabel* header = test::headerLabel(window, ColumnKind::Clipboard);
    const QPoint start(40, 10);
    QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, start);
    auto moveTo = [&](QPoint p) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), header->mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header, &move);
        f.app.edit.notifyIfChanged();
    };
    moveTo(start + QPoint(3, 0)); // 45 twips: not yet a drag
    EXPECT_FALSE(f.app.edit.bulkFrameShown);
    // 4 pixels is 60 twips, past the threshold, so the drag starts and brings up the bulk frame
    // and the trash.
    moveTo(start + QPoint(4, 0));
    EXPECT_TRUE(f.app.edit.bulkFrameShown);
    EXPECT_TRUE(f.app.edit.trashShown);
    EXPECT_EQ(f.app.columns.drag.kind, DragKind::ClipboardColumn);
    EXPECT_FALSE(child("PreviewPanel")->isVisible());
    EXPECT_EQ(window.helpLabel(0)->text(), "Quick Help"); // the help gives way to the drag
    EXPECT_EQ(window.helpLabel(1)->text(), "");

    QFrame* target = test::child<QFrame>(*child("BulkPanel"), "BulkUsingLastSpacing");
    ASSERT_TRUE(target->isVisible());
    // The release point is the target's centre expressed in the header's coordinates, since every
    // event of this drag is sent to the header.
    const QPoint over = header->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(over), header->mapToGlobal(QPointF(over)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header, &release);
    f.app.edit.notifyIfChanged();
    EXPECT_FALSE(f.app.edit.bulkFrameShown);
    ASSERT_EQ(f.keys.sends().size(), 2); // the paste key, then the spacing keys
    EXPECT_EQ(f.keys.sends()[1].keys.size(), 2);
}

TEST_F(EditWindowTest, DropsOnASlotAndOnAColumnsHeaderReachThatColumn)
{
    writeTextOnlyClipFile(clipboardClipPaths(f.app.folders.clipboard, 0).clipFile, "hello");
    // Presses on the source, moves 10 pixels to start the drag, moves over the target's centre and
    // releases there. All events go to the source, in its own coordinates.
    auto drag = [&](QLabel* source, QWidget* target) {
        const QPoint start(20, 5);
        QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, start);
        const QPoint over = source->mapFromGlobal(target->mapToGlobal(target->rect().center()));
        for (const QPoint& p : {start + QPoint(10, 0), over}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(p), source->mapToGlobal(QPointF(p)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(source, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(over), source->mapToGlobal(QPointF(over)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(source, &release);
        f.app.edit.notifyIfChanged();
    };
    drag(test::slotLabel(window, ColumnKind::Clipboard, 0), test::slotLabel(window, ColumnKind::Palette, 2));
    // A drop on a slot moves the clip: the palette slot shows it and the clipboard slot empties.
    EXPECT_EQ(test::slotLabel(window, ColumnKind::Palette, 2)->text(), "hello");
    EXPECT_EQ(test::slotLabel(window, ColumnKind::Clipboard, 0)->text(), "");

    writeTextOnlyClipFile(clipboardClipPaths(f.app.folders.clipboard, 0).clipFile, "again");
    test::AppFixture::writeThumb(clipboardClipPaths(f.app.folders.clipboard, 0).thumbFile, "again", 0x00FF00);
    // Reloaded so the new clip shows in clipboard slot 0 before its column is dragged.
    loadAllColumns(f.app);
    // The whole column, onto the group column's header: its clips fill the gaps there.
    drag(test::headerLabel(window, ColumnKind::Clipboard), test::headerLabel(window, ColumnKind::Group));
    // Group slot 0 was empty, so it takes the clip.
    EXPECT_EQ(test::slotLabel(window, ColumnKind::Group, 0)->text(), "again");
}

TEST_F(EditWindowTest, CaptureSwitchFacesAndPasteModeButtons)
{
    QPushButton* capture = child<QPushButton>("CaptureButton");
    EXPECT_EQ(capture->text(), "Turn Clip Capture Off");
    EXPECT_FALSE(face(ColumnKind::Clipboard, "CaptureOffFace")->isVisible());
    // Clicking the capture button turns capture off, relabels the button, turns it red and shows
    // the off face. Clicking that face then turns capture back on.
    capture->click();
    f.app.edit.notifyIfChanged();
    EXPECT_TRUE(f.app.capture.off);
    EXPECT_EQ(capture->text(), "Turn Clip Capture On");
    EXPECT_EQ(capture->palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_TRUE(face(ColumnKind::Clipboard, "CaptureOffFace")->isVisible());
    QTest::mouseClick(face(ColumnKind::Clipboard, "CaptureOffFace"), Qt::LeftButton);
    f.app.edit.notifyIfChanged();
    EXPECT_FALSE(f.app.capture.off);

    // Indirect paste is set directly. Clicking its face writes 0 back to the settings file and
    // hides the face.
    f.app.settings.indirectPaste = 1;
    f.app.edit.notifyIfChanged();
    ASSERT_TRUE(face(ColumnKind::Clipboard, "IndirectPasteFace")->isVisible());
    QTest::mouseClick(face(ColumnKind::Clipboard, "IndirectPasteFace"), Qt::LeftButton);
    f.app.edit.notifyIfChanged();
    EXPECT_EQ(SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini")).indirectPaste, 0);
    EXPECT_FALSE(face(ColumnKind::Clipboard, "IndirectPasteFace")->isVisible());

    pasteModeButton(1)->click();
    f.app.edit.notifyIfChanged();
    EXPECT_EQ(f.app.paste.formFillMode, 1);
    EXPECT_EQ(pasteModeButton(1)->palette().color(QPalette::Button), QColor(255, 0, 0));
    // Only the chosen paste mode's button is red; the others keep 0xF0F0F0.
    EXPECT_EQ(pasteModeButton(0)->palette().color(QPalette::Button), QColor(0xF0, 0xF0, 0xF0));
}

TEST_F(EditWindowTest, TheFirstButtonPressMakesLaterStartsMinimized)
{
    window.activateWindow();
    // The window is activated first; the check below shows that being shown and active does not
    // yet count as first use.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(f.app.settings.firstUseDone, 0) << "showing the window is no use yet";
    // The first button press stores both firstUseDone and startMinimized in the settings file.
    QTest::mouseClick(menuButton(MenuTwoGroups), Qt::LeftButton);
    const SettingsRecord stored = SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini"));
    EXPECT_EQ(stored.firstUseDone, 1);
    EXPECT_EQ(stored.startMinimized, 1);

    f.app.settings.startMinimized = 0; // the user set it back: it is never switched again
    QTest::mouseClick(menuButton(MenuTwoGroups), Qt::LeftButton);
    EXPECT_EQ(f.app.settings.startMinimized, 0);
}

TEST_F(EditWindowTest, TheLettersStandAtTheLeftOfTheirColumnsSlots)
{
    QLabel* clipSlot = test::slotLabel(window, ColumnKind::Clipboard, 0);
    const QRect fullWidth = clipSlot->geometry();
    f.app.settings.colouredColumns = 1;
    // The coloured columns setting is applied through prepareEditState before the letters are
    // moved to the clipboard column.
    prepareEditState(f.app.edit, f.app.settings);
    moveLetters(f.app.edit, ColumnKind::Clipboard);
    f.app.edit.notifyIfChanged();
    QLabel* a = test::letterMask(window, ColumnKind::Clipboard, 0);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->text(), " A");
    EXPECT_EQ(test::letterMask(window, ColumnKind::Clipboard, 29)->text(), " 4");
    // The letter mask takes 252 twips from the slot's left (16.8 rounds to 17 px), and the slot
    // shrinks by the same 17 pixels.
    EXPECT_EQ(a->geometry(), QRect(fullWidth.x(), fullWidth.y(), 17, fullWidth.height())); // 252 twips wide
    EXPECT_EQ(a->palette().color(QPalette::Window), QColor(255, 128, 128));
    EXPECT_EQ(clipSlot->geometry(), fullWidth.adjusted(17, 0, 0, 0));

    // Letters stand on one column at a time, so moving them away restores the clipboard slots to
    // full width.
    moveLetters(f.app.edit, ColumnKind::Group);
    f.app.edit.notifyIfChanged();
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(clipSlot->geometry(), fullWidth);
    EXPECT_TRUE(test::letterMask(window, ColumnKind::Group, 12)->isVisible());
    EXPECT_EQ(test::slotLabel(window, ColumnKind::Group, 12)->x(), fullWidth.x() + 17);

    // Hiding the letters returns the group slots to full width as well.
    f.app.edit.lettersHidden = true;
    f.app.edit.notifyIfChanged();
    EXPECT_FALSE(test::letterMask(window, ColumnKind::Group, 12)->isVisible());
    EXPECT_EQ(test::slotLabel(window, ColumnKind::Group, 12)->x(), fullWidth.x());
}

TEST_F(EditWindowTest, ALetterReleasedPastesItsSlotIntoTheTarget)
{
    const WindowId editor = f.windows.addWindow("editor");
    f.app.targets.pasteTarget = editor;
    writeTextOnlyClipFile(clipboardClipPaths(f.app.folders.clipboard, 0).clipFile, "hello");
    moveLetters(f.app.edit, ColumnKind::Clipboard);
    // Letter A stands for slot 0. B's slot has no clip, so releasing B sends nothing.
    QTest::keyRelease(&window, Qt::Key_B); // an empty slot
    EXPECT_TRUE(f.keys.sends().isEmpty());
    QTest::keyRelease(&window, Qt::Key_A);
    ASSERT_EQ(f.keys.sends().size(), 1);
    // The paste is sent to the paste target window.
    EXPECT_EQ(f.keys.sends()[0].window, editor);
}

// Names come from clips, name files and other programs: markup in them is shown as typed. No
// label of the window may guess rich text, which would format a name or load the file it names.
TEST(EditWindowNamesTest, NamesThatLookLikeMarkupAreShownAsTyped)
{
    // Four markup shapes: an image, bold, a font colour and a link.
    const QByteArray names[] = {"<img src=/nonexistent/picture.png>", "<b>x</b>", "<font color=red>x</font>",
                                "<a href=\"file:///etc\">x</a>"};
    test::AppFixture f;
    for (int i = 0; i < int(std::size(names)); ++i) {
        test::AppFixture::writeThumb(clipboardClipPaths(f.app.folders.clipboard, i).thumbFile, names[i]);
        f.folder.write(QStringLiteral("Data/Clips/Clip%1.img").arg(i), "x");
    }
    // Stores a markup-like name for the right group view's library, so one label must show it
    // verbatim.
    ASSERT_TRUE(writeNameRecord(f.app.folders.data + kLibNamesFile, f.app.groupView(Which::Right).library, "<i>my library</i>",
                                HighlightRecord{0, 0, qint32(kWhite)}));
    loadAllColumns(f.app);
    refreshNamePanels(f.app); // the browsing panel shows the library's name
    EditWindow window{f.app};
    window.show();

    for (int i = 0; i < int(std::size(names)); ++i)
        EXPECT_EQ(test::slotLabel(window, ColumnKind::Clipboard, i)->text(), QString::fromUtf8(names[i]));
    int libraryLabels = 0;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        // Counts the labels showing the library name exactly as stored; there must be exactly one.
        libraryLabels += label->text() == "<i>my library</i>";
    }
    EXPECT_EQ(libraryLabels, 1);
}

TEST_F(EditWindowTest, SpaceOpensTheSearchPanelWhoseBoxTakesTheKeysForTheWindow)
{
    QWidget* panel = child("FinderFrame");
    auto* box = child<QLineEdit>("FinderText");
    EXPECT_FALSE(panel->isVisible());
    // Space is acted on at release and carries its text, as a real key event would.
    QKeyEvent space(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&window, &space);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(window.focusWidget(), box);

    // The box's own releases reach the window: Enter searches (nothing matches here).
    box->setText(QStringLiteral("no such clip"));
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    // The looking runs on a worker; its end is shown on the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.notice.shown.isEmpty(); }, 10000));
    ASSERT_EQ(f.notice.shown.size(), 1);
    EXPECT_EQ(f.notice.shown[0].text, "Search complete !");
    // The release after the message is swallowed; the next Esc closes the panel.
    for (int release = 0; release < 2; ++release) {
        EXPECT_TRUE(panel->isVisible()) << release;
        QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
        test::runOnePassOfTheEventLoop();
    }
    EXPECT_FALSE(panel->isVisible());
    // Escape closing the panel does not minimize the window.
    EXPECT_FALSE(window.isMinimized());
}

TEST_F(EditWindowTest, AfterTheSearchMessageClosedByAClickTheUsersNextKeyActs)
{
    QKeyEvent space(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(&window, &space);
    QWidget* panel = child("FinderFrame");
    auto* box = child<QLineEdit>("FinderText");
    box->setText(QStringLiteral("no such clip"));
    QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.notice.shown.isEmpty(); }, 10000));
    ASSERT_EQ(f.notice.shown.size(), 1);

    // No key closed the message; the user's Esc, down and up in the box, closes the panel.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent escape(type, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
    }
    // One pass of the event loop lets the close take effect.
    test::runOnePassOfTheEventLoop();
    EXPECT_FALSE(panel->isVisible());
}

TEST(VirtualKeysTest, QtKeysMapToTheWindowsCodesTheWindowActsOn)
{
    // Each row pairs a key and its modifiers with the code that virtualKeyOf must return.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } keys[] = {
        {Qt::Key_A, Qt::NoModifier, 65},         {Qt::Key_G, Qt::ShiftModifier, 71},
        {Qt::Key_1, Qt::NoModifier, 49},         {Qt::Key_1, Qt::KeypadModifier, 97},
        {Qt::Key_4, Qt::KeypadModifier, 100},    {Qt::Key_Shift, Qt::ShiftModifier, vk::kShift},
        {Qt::Key_Alt, Qt::NoModifier, vk::kAlt}, {Qt::Key_Escape, Qt::NoModifier, vk::kEscape},
        {Qt::Key_Left, Qt::NoModifier, vk::kLeft}, {Qt::Key_Down, Qt::NoModifier, vk::kDown},
        {Qt::Key_F1, Qt::NoModifier, vk::kF1},   {Qt::Key_Space, Qt::NoModifier, vk::kSpace},
        {Qt::Key_Percent, Qt::NoModifier, 0},
    };
    for (const auto& k : keys) {
        const QKeyEvent event(QEvent::KeyRelease, k.key, k.modifiers);
        EXPECT_EQ(virtualKeyOf(event), k.code) << k.key;
    }
}

} // namespace
} // namespace tc
