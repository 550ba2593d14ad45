/*
 * Tests the preview area of the edit window. Pointing at a clipboard slot shows its text,
 * highlights the slot and brings up the Strip or Go to button. A long web address is shown in
 * wrappable form, and a captured picture is scaled into its panel. Before each test the fixture
 * writes three clips to the clipboard folder, loads the columns and shows the window.
 */
#include "views/mainwindow/EditWindow.h"

#include "columns/ClipNaming.h"
#include "columns/ColumnLoading.h"
#include "columns/HoverPreview.h"
#include "core/ClipFormats.h"
#include "core/EditState.h"
#include "core/PasteState.h"
#include "core/TargetWindows.h"
#include "store/ClipFile.h"
#include "support/AppFixture.h"
#include "views/MainWindowWidgets.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tc {
namespace {

using Content = SimClipboard::Content;

struct PreviewWindowTest : ::testing::Test {
    PreviewWindowTest()
    {
        // Slot 0 holds a text record, whose 12 bytes include a closing NUL, and an HTML record.
        // Slots 1 and 2 hold only a thumb whose body is a web address: a long one in slot 1 and a
        // short one in slot 2.
        addClip(0, "plain words", {{kFormatText, {}, QByteArray("plain words\0", 12)},
                                   {0xC010, "text/html", "<b>plain</b> words"}});
        addClip(1, "www.example.com/" + QByteArray(200, 'a'), {});
        addClip(2, "www.example.com", {});
        loadAllColumns(f.app);
        window.show();
    }
    void addClip(int slot, const QByteArray& body, const QList<FormatRecord>& formats)
    {
        // Each clip gets a thumb file, holding the body and a trailer made from its first 50
        // bytes, and a clip file with the listed format records. finish completes the clip file.
        const ClipPaths paths = clipboardClipPaths(f.app.folders.clipboard, slot);
        writeClipThumbFile(paths.thumbFile, body, captureTrailer(body.left(50)));
        ClipFileWriter writer(paths.clipFile);
        for (const FormatRecord& r : formats)
            writer.append(r);
        writer.finish();
    }
    void pointAt(int slot)
    {
        QLabel* label = test::slotLabel(window, ColumnKind::Clipboard, slot);
        // The move is at (20, 5) within the label, with the global point mapped from it, and no
        // buttons held.
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 5), label->mapToGlobal(QPointF(20, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        f.app.edit.notifyIfChanged(); // as the event loop does before it waits
    }
    QString previewText() const { return test::child<QLabel>(window, "PreviewText")->text(); }

    test::AppFixture f;
    EditWindow window{f.app};
};

TEST_F(PreviewWindowTest, PointingAtASlotShowsItsTextAndStripPastesOnlyThePlainText)
{
    const WindowId editor = f.windows.addWindow("editor");
    f.app.targets.pasteTarget = editor;
    pointAt(0);
    EXPECT_EQ(previewText(), "plain words");
    QPushButton* strip = window.actionButton(ActionButton::Strip);
    ASSERT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->text(), "Strip");
    EXPECT_EQ(strip->geometry(), QRect(135, 31, 41, 14)); // (2022, 462) 612 x 210 twips, rounded
    EXPECT_FALSE(window.actionButton(ActionButton::GoTo)->isVisible());
    EXPECT_EQ(test::slotLabel(window, ColumnKind::Clipboard, 0)->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Highlight));

    QTest::mouseClick(strip, Qt::LeftButton);
    ASSERT_EQ(f.keys.sends().size(), 1);
    EXPECT_EQ(f.keys.sends()[0].window, editor);
    const Content plain = {{kFormatText, QByteArray("plain words\0", 12)}, {f.app.formats.privateFormat, "ok"}};
    // Strip sends only the plain text record, together with the private format holding "ok"; the
    // HTML record is left out. The plain-text paste flag is false once the paste is done.
    EXPECT_EQ(f.keys.sends()[0].clipboard, plain);
    EXPECT_FALSE(f.app.paste.flags.plainTextPaste);
}

TEST_F(PreviewWindowTest, AWebAddressTooWideForTheLabelIsSpreadOut)
{
    pointAt(1);
    EXPECT_TRUE(window.actionButton(ActionButton::GoTo)->isVisible());
    EXPECT_EQ(window.actionButton(ActionButton::GoTo)->text(), "Go to");
    // The label shows the address passed through wrappable, while the stored web address keeps it
    // unchanged.
    EXPECT_EQ(previewText(), wrappable("www.example.com/" + QString(200, 'a')));
    EXPECT_EQ(f.app.edit.preview.webAddress, "www.example.com/" + QString(200, 'a'));
    pointAt(2);
    EXPECT_EQ(previewText(), "www.example.com");
}

TEST_F(PreviewWindowTest, APictureIsScaledDownIntoThePanelAndCentred)
{
    QImage wide(2000, 500, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    showCapturedPicture(f.app, wide);
    f.app.edit.notifyIfChanged();
    const auto* panel = test::child<QFrame>(window, "PicturePanel");
    ASSERT_TRUE(panel->isVisible());
    const QRect image = test::child<QLabel>(*panel, "Picture")->geometry();
    const QSize box = panel->size();
    EXPECT_NEAR(image.width(), box.width(), 1);
    // The picture is four times wider than tall, so it takes the panel's full width and a quarter
    // of that in height, within one pixel.
    EXPECT_NEAR(image.height(), box.width() / 4, 1);
    // The leftover height is split equally above and below, centring the picture.
    EXPECT_NEAR(image.top(), (box.height() - image.height()) / 2, 1);
    pointAt(0);
    // Pointing at a slot brings back the text and hides the picture panel.
    EXPECT_FALSE(panel->isVisible());
}

} // namespace
} // namespace tc
