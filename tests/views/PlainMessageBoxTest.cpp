#include "platform/sim/SimWindowSystem.h"
#include "views/dialogs/QtModalDialogs.h"
#include "views/widgets/MessageBoxNotice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace tc {
namespace {

// Reads the message box that is up once the event loop runs, then answers it.
struct MessageBoxReader {
    MessageBoxReader(QMessageBox::StandardButton answer)
    {
        QTimer::singleShot(0, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            text = box->text();
            format = box->textFormat();
            box->button(answer)->click();
        });
    }
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

// A library name or a path quoted in a message is shown as typed, never as rich text.
TEST(PlainMessageBoxTest, QuotedNamesAreShownAsTyped)
{
    {
        MessageBoxReader box(QMessageBox::Ok);
        MessageBoxNotice().message("title", "<img src=/nonexistent/picture.png>");
        EXPECT_EQ(box.text, "<img src=/nonexistent/picture.png>");
        EXPECT_EQ(box.format, Qt::PlainText);
    }
    SimWindowSystem windows;
    QtModalDialogs dialogs("title", [] {}, windows);
    MessageBoxReader box(QMessageBox::Yes);
    EXPECT_TRUE(dialogs.confirmDeleteLibrary("<b>x</b>"));
    EXPECT_EQ(box.text, "Are you sure you want to delete the entire contents of \"<b>x</b>\" ?");
    EXPECT_EQ(box.format, Qt::PlainText);
}

} // namespace
} // namespace tc
