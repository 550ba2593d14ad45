/*
 * Checks that a picture another program copies is captured into the next clipboard slot and shown
 * in the preview at once. The pointer that was over slot 0 then counts as pointing at nothing: no
 * button, no highlight and no slot reference. Pointing at slot 0 again brings back its text.
 */
#include "HoverPreviewFixture.h"

#include "capture/CaptureStep.h"
#include "support/CaptureWait.h"
#include "columns/SlotHighlighting.h"
#include "core/ClipboardAccess.h"
#include "core/ColumnMarks.h"
#include "platform/DeviceIndependentBitmap.h"
#include "store/ClipFile.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tc {
namespace {

// A capture (capture) shows its picture in the preview of the column model (columns).
TEST_F(HoverPreviewTest, ACapturedPictureShowsAtOnceAndNothingIsPointedAt)
{
    captureText(0, "two words");
    pointerOverSlot(f.app, ColumnKind::Clipboard, 0);
    markClipboard(*f.app.platform.clipboard, f.app.formats);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    f.clipboard.copyFromOtherProgram({{kFormatDib, dibFromImage(picture)}});
    // Running the capture to its end puts the 40x20 picture in slot 1, after "two words" in slot
    // 0, which the next line asserts.
    test::captureToEnd(f.app);
    ASSERT_EQ(f.app.columns.lastClipSlot, 1);
    EXPECT_TRUE(preview().pictureShown);
    EXPECT_EQ(preview().picture.size(), QSize(40, 20));
    EXPECT_EQ(preview().button, ActionButton::None);
    EXPECT_FALSE(highlighted(ColumnKind::Clipboard, 0));
    EXPECT_EQ(f.app.columns.slotRef.slot, -1);
    // The pointer has to move over slot 0 again before the preview shows that slot's text.
    pointerOverSlot(f.app, ColumnKind::Clipboard, 0);
    EXPECT_EQ(preview().text, "two words");
}

} // namespace
} // namespace tc
