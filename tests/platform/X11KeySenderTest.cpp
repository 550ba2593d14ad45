// Runs on a private desktop (tests/e2e/with_desktop.sh). The target is a line edit of this
// process; xclip owns the clipboard and xdotool holds keys down as a user would.
#include "platform/x11/X11KeySender.h"

#include "paste/KeyNotation.h"
#include "platform/x11/X11WindowSystem.h"

#include "DesktopTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

// Last: Xlib defines macros (None, Bool, Status) that clash with other headers.
#include <X11/Xlib.h>

namespace tc {
namespace {

using test::eventually;
using test::run;

// Every key code's symbols, as any client reads them.
std::vector<KeySym> keyboardMapping()
{
    Display* display = XOpenDisplay(nullptr);
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    KeySym* symbols = XGetKeyboardMapping(display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    std::vector<KeySym> mapping(symbols, symbols + (maxCode - minCode + 1) * perCode);
    XFree(symbols);
    XCloseDisplay(display);
    return mapping;
}

// xclip serving `text` on the clipboard for as long as it lives.
class ClipboardOwner {
public:
    explicit ClipboardOwner(const QByteArray& text)
    {
        xclip_.start("xclip", {"-quiet", "-selection", "clipboard", "-i"});
        xclip_.write(text);
        xclip_.closeWriteChannel();
        // It says "Waiting for selection requests" once it owns the clipboard.
        xclip_.setReadChannel(QProcess::StandardError);
        EXPECT_TRUE(xclip_.waitForReadyRead(5000) && xclip_.readLine().startsWith("Waiting"));
        // The target's toolkit learns of the new owner through an event of its own; a paste
        // made before that event is handled would race with it.
        EXPECT_TRUE(eventually([&] { return QGuiApplication::clipboard()->text().toUtf8() == text; }));
    }
    ~ClipboardOwner()
    {
        xclip_.kill();
        xclip_.waitForFinished();
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

private:
    QProcess xclip_;
};

class X11KeySenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        field.setWindowTitle("Paste target");
        field.resize(400, 40);
        field.show();
        ASSERT_TRUE(eventually([&] { return field.windowHandle() && field.windowHandle()->isExposed(); }));
        ASSERT_TRUE(windows.restoreAndActivate(field.winId()));
        ASSERT_TRUE(eventually([&] { return field.hasFocus(); }));
    }

    void type(const char* notation, bool wait = true) { keys.send(parseKeyNotation(QString::fromUtf8(notation)), wait); }
    bool fieldShows(const QString& text)
    {
        return eventually([&] { return field.text() == text; });
    }

    QLineEdit field;
    X11WindowSystem windows;
    X11KeySender keys;
};

TEST_F(X11KeySenderTest, TypesCharactersAndNamedKeys)
{
    // Characters that need Shift, characters of the notation itself, and characters that
    // no key of the US layout gives (typed on spare key codes), one of them twice.
    type("Hello, World! {{}{}}{+}{^}{%}{~} \u00e4\u00e9\u00e4\u20ac");
    EXPECT_TRUE(fieldShows(QString::fromUtf8("Hello, World! {}+^%~ \u00e4\u00e9\u00e4\u20ac"))) << qPrintable(field.text());

    type("{HOME}({END})+a");
    EXPECT_TRUE(fieldShows(QString::fromUtf8("(Hello, World! {}+^%~ \u00e4\u00e9\u00e4\u20ac)A"))) << qPrintable(field.text());

    // What a form-fill paste does to clear the field first.
    type("{HOME}");
    type("+{END}");
    type("{BACKSPACE}");
    EXPECT_TRUE(fieldShows("")) << qPrintable(field.text());
}

TEST_F(X11KeySenderTest, SpareKeyCodesAreGivenBack)
{
    const std::vector<KeySym> before = keyboardMapping();
    {
        X11KeySender sender;
        sender.send(parseKeyNotation(QString::fromUtf8("\u00f1\u0151")), true);
        EXPECT_TRUE(fieldShows(QString::fromUtf8("\u00f1\u0151"))) << qPrintable(field.text());
        EXPECT_NE(keyboardMapping(), before);
        // A moment after the last use.
        EXPECT_TRUE(eventually([&] { return keyboardMapping() == before; }));

        sender.send(parseKeyNotation(QString::fromUtf8("\u00f1")), true);
        EXPECT_TRUE(fieldShows(QString::fromUtf8("\u00f1\u0151\u00f1"))) << qPrintable(field.text());
    }
    // At once when the sender goes away.
    EXPECT_EQ(keyboardMapping(), before);
}

TEST_F(X11KeySenderTest, CtrlVAndShiftInsertPasteTheClipboard)
{
    const QByteArray clip(1024, 'k');
    {
        ClipboardOwner owner(clip);
        QElapsedTimer timer;
        timer.start();
        type("^v");
        EXPECT_TRUE(fieldShows(clip));
        // A paste never holds the target up for a second; how little time it adds to a click
        // is bench/paste_bench.py's figure, where a busy machine fails no build.
        EXPECT_LT(timer.elapsed(), 1000);
    }
    ClipboardOwner owner("+second");
    type("+{INSERT}", false);
    EXPECT_TRUE(fieldShows(clip + "+second"));
}

TEST_F(X11KeySenderTest, AModifierStillHeldDoesNotJoinThePasteKeys)
{
    ClipboardOwner owner("pasted");
    for (const char* held : {"alt", "shift"}) {
        field.clear();
        run("xdotool", {"keydown", held});
        type("^v");
        EXPECT_TRUE(fieldShows("pasted")) << held << ": " << qPrintable(field.text());
        run("xdotool", {"keyup", held});
    }
}

TEST(X11KeySenderWithoutDisplay, DoesNothing)
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    X11KeySender keys;
    qputenv("DISPLAY", display);

    keys.send(parseKeyNotation("^v"), true);
}

} // namespace
} // namespace tc
