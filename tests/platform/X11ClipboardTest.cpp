// Runs on a private desktop (tests/e2e/with_desktop.sh). The other programs on the clipboard
// are xclip and, where xclip cannot do it, this executable started with --owner.
#include "platform/x11/X11Clipboard.h"

#include "platform/DeviceIndependentBitmap.h"
#include "platform/FileDropBlock.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

// Last: Xlib defines macros (None, Bool, Status) that clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tc {
namespace {

constexpr int kPeerTimeoutMs = 10000;

// A clipboard owner of this test's own, for what xclip cannot do: offer several targets in a
// chosen order (TARGET=HEXDATA arguments), answer only the TARGETS request (--targets-only),
// or never answer at all (--silent). It ends when another client takes the clipboard.
int runOwner(const QStringList& arguments)
{
    const bool silent = arguments.contains("--silent");
    const bool targetsOnly = arguments.contains("--targets-only");
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    // The protocol targets come first; a reader must not take them for content.
    std::vector<Atom> offered;
    for (const char* name : {"TARGETS", "TIMESTAMP", "MULTIPLE", "SAVE_TARGETS", "DELETE", "INCR"})
        offered.push_back(XInternAtom(display, name, False));
    const size_t firstContent = offered.size();
    std::vector<QByteArray> contents;
    for (const QString& argument : arguments) {
        if (!argument.contains('='))
            continue;
        offered.push_back(XInternAtom(display, argument.section('=', 0, 0).toLatin1().constData(), False));
        contents.push_back(QByteArray::fromHex(argument.section('=', 1).toLatin1()));
    }
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    XSync(display, False);
    std::puts("owning");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear)
            return 0;
        if (event.type != SelectionRequest || silent)
            continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = None;
        if (request.target == targets) {
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(offered.data()), int(offered.size()));
            reply.property = request.property;
        } else if (targetsOnly) {
            continue;
        }
        for (size_t i = firstContent; i < offered.size() && reply.property == None; ++i) {
            if (offered[i] != request.target)
                continue;
            const QByteArray& bytes = contents[i - firstContent];
            XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
            reply.property = request.property;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(display);
    }
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage redPicture()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

// An "HTML Format" block whose header points at `document`, ended by a NUL as Windows leaves it.
QByteArray htmlFormatBlock(const QByteArray& document)
{
    const QByteArray field = "Version:1.0\r\nStartHTML:";
    const QByteArray start = QByteArray::number(field.size() + 9 + 2).rightJustified(9, '0');
    return field + start + "\r\n" + document + '\0';
}

class X11ClipboardTest : public ::testing::Test {
protected:
    ~X11ClipboardTest() override
    {
        for (const auto& peer : peers_) {
            peer->kill();
            peer->waitForFinished();
        }
        XCloseDisplay(display_);
    }

    // Puts `data` on the clipboard under `target` with xclip, which serves it until it is
    // killed or another program copies. Our event loop does not run meanwhile: Qt has not
    // heard of the copy yet when the test looks, as when a capture comes right after a copy.
    QProcess& copyWithXclip(const QByteArray& target, const QByteArray& data)
    {
        const Window before = clipboardOwner();
        QProcess& xclip = startPeer("xclip", {"-quiet", "-selection", "clipboard", "-i", "-t", target});
        xclip.write(data);
        xclip.waitForBytesWritten();
        xclip.closeWriteChannel();
        QElapsedTimer timer;
        timer.start();
        while ((clipboardOwner() == before || clipboardOwner() == None) && !timer.hasExpired(kPeerTimeoutMs))
            QThread::msleep(5);
        EXPECT_NE(clipboardOwner(), before) << "xclip took the clipboard";
        return xclip;
    }

    QProcess& startOwner(const QStringList& arguments)
    {
        QProcess& owner = startPeer(QCoreApplication::applicationFilePath(), QStringList{"--owner"} + arguments);
        EXPECT_TRUE(owner.waitForReadyRead(kPeerTimeoutMs));
        EXPECT_EQ(owner.readLine(), "owning\n");
        return owner;
    }

    // What another program reads from the clipboard under `target`; our event loop runs
    // meanwhile, so that we can serve it when we own the clipboard.
    static QByteArray pasteWithXclip(const QString& target)
    {
        QProcess xclip;
        xclip.start("xclip", {"-o", "-selection", "clipboard", "-t", target});
        EXPECT_TRUE(QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, kPeerTimeoutMs));
        return xclip.readAllStandardOutput();
    }

    // Waits until the selection has no owner: an owner that was killed has gone once the
    // server has seen its connection close.
    void waitUntilUnowned()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return clipboardOwner() == None; }, kPeerTimeoutMs));
    }

    FormatId format(const QByteArray& key)
    {
        return key.startsWith('#') ? key.mid(1).toUInt() : clipboard.registerFormat(key);
    }

    X11Clipboard clipboard;
    const FormatId marker = clipboard.registerFormat("TamberClipData");

private:
    Window clipboardOwner() const
    {
        return XGetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False));
    }

    QProcess& startPeer(const QString& program, const QStringList& arguments)
    {
        peers_.push_back(std::make_unique<QProcess>());
        peers_.back()->start(program, arguments);
        EXPECT_TRUE(peers_.back()->waitForStarted()) << qPrintable(program);
        return *peers_.back();
    }

    std::vector<std::unique_ptr<QProcess>> peers_;
    // The test's own connection, to see who owns the clipboard.
    Display* const display_ = XOpenDisplay(nullptr);
};

TEST_F(X11ClipboardTest, EachKindOfTargetBecomesItsFormat)
{
    ASSERT_TRUE(clipboard.isWatching());
    // Formats: "#n" a predefined one, otherwise a registered name.
    const struct {
        QByteArray target;
        QByteArray data;
        QList<std::pair<QByteArray, QByteArray>> formats;
    } cases[] = {
        {"UTF8_STRING", "h\xC3\xA9llo w\xC3\xB6rld", {{"#1", QByteArray("h\xC3\xA9llo w\xC3\xB6rld") + '\0'}}},
        {"text/html", "<p>caf\xC3\xA9</p>", {{"text/html", "<p>caf\xC3\xA9</p>"}}},
        {"application/x-tamber-test", QByteArray("\0\x01\xFF\xFE" "ab", 6),
            {{"application/x-tamber-test", QByteArray("\0\x01\xFF\xFE" "ab", 6)}}},
        {"x-kde-passwordManagerHint", "secret", {{"x-kde-passwordManagerHint", "secret"}}},
        {"text/uri-list", "file:///tmp/a%20b.txt\r\nfile:///etc/hosts\r\n",
            {{"#15", makeHdropBlock({"/tmp/a b.txt", "/etc/hosts"})}, {"FileName", QByteArray("/tmp/a b.txt") + '\0'}}},
        {"text/uri-list", "https://example.org/\r\n", {{"text/uri-list", "https://example.org/\r\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.constData());
        copyWithXclip(c.target, c.data);
        ASSERT_TRUE(clipboard.open());
        QList<FormatId> expected;
        for (const auto& [key, bytes] : c.formats)
            expected.append(format(key));
        EXPECT_EQ(clipboard.formats(), expected);
        for (const auto& [key, bytes] : c.formats)
            EXPECT_EQ(clipboard.data(format(key)), bytes) << key.constData();
        EXPECT_FALSE(clipboard.lastReadFailed());
        clipboard.close();
    }
    EXPECT_EQ(clipboard.formatName(format("text/html")), "text/html");
    EXPECT_EQ(clipboard.formatName(1), "");
}

TEST_F(X11ClipboardTest, APictureBecomesADibAndKeepsItsOriginalBytes)
{
    const QByteArray original = png(redPicture());
    copyWithXclip("image/png", original);
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.formats(), QList<FormatId>({8, format("image/png")}));
    EXPECT_EQ(clipboard.data(format("image/png")), original);
    const std::optional<QByteArray> dib = clipboard.data(8);
    ASSERT_TRUE(dib);
    EXPECT_FALSE(dib->startsWith("BM")) << "no file header";
    const QImage fromDib = imageFromDib(*dib);
    EXPECT_EQ(fromDib.size(), QSize(3, 2));
    EXPECT_EQ(fromDib.pixelColor(2, 1), QColor(Qt::red));
    clipboard.close();

    const std::optional<QImage> picture = clipboard.picture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(X11ClipboardTest, APictureReadBeforeOpenGivesTheDibOfThatContentOnly)
{
    QImage blue = redPicture();
    blue.fill(Qt::blue);
    const struct {
        const char* what;
        QImage copiedAfterPicture; // null: no copy between picture() and open()
        QColor dibColour;
    } cases[] = {
        {"same content", QImage(), Qt::red},
        {"a new copy came", blue, Qt::blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray original = png(redPicture());
        copyWithXclip("image/png", original);
        const std::optional<QImage> picture = clipboard.picture();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->pixelColor(0, 0), QColor(Qt::red));
        if (!c.copiedAfterPicture.isNull())
            copyWithXclip("image/png", png(c.copiedAfterPicture));
        ASSERT_TRUE(clipboard.open());
        const std::optional<QByteArray> dib = clipboard.data(8);
        ASSERT_TRUE(dib);
        EXPECT_EQ(imageFromDib(*dib).pixelColor(2, 1), c.dibColour);
        if (c.copiedAfterPicture.isNull())
            EXPECT_EQ(clipboard.data(format("image/png")), original);
        clipboard.close();
    }
}

TEST_F(X11ClipboardTest, FormatsFollowTheOwnersOrderWithoutProtocolTargets)
{
    startOwner({"text/html=" + QByteArray("<b>x</b>").toHex(), "UTF8_STRING=" + QByteArray("x").toHex(),
        "image/png=" + png(redPicture()).toHex(), "application/x-custom=00ff", "image/bmp=424d"});
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.formats(), QList<FormatId>({format("text/html"), 1, 8, format("image/png"),
                                       format("application/x-custom"), format("image/bmp")}));
    EXPECT_EQ(clipboard.data(1), QByteArray("x\0", 2));
    EXPECT_EQ(clipboard.data(format("application/x-custom")), QByteArray("\0\xFF", 2));
    ASSERT_TRUE(clipboard.data(8)) << "made from the first picture target";
    clipboard.close();
}

TEST_F(X11ClipboardTest, MarkedContentStaysMarkedUntilTheNextCopy)
{
    copyWithXclip("UTF8_STRING", "same");
    ASSERT_TRUE(clipboard.open());
    EXPECT_FALSE(clipboard.isAvailable(marker)) << "content from before the marking is new";
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    clipboard.close();
    EXPECT_TRUE(clipboard.isAvailable(marker));
    // The source program keeps its clipboard, unchanged.
    EXPECT_EQ(pasteWithXclip("UTF8_STRING"), "same");
    EXPECT_FALSE(pasteWithXclip("TARGETS").contains("TamberClipData"));
    EXPECT_TRUE(clipboard.isAvailable(marker));

    QProcess& again = copyWithXclip("UTF8_STRING", "same");
    EXPECT_FALSE(clipboard.isAvailable(marker)) << "the same text copied again is new";
    again.kill();
    waitUntilUnowned();
    EXPECT_TRUE(clipboard.isAvailable(marker)) << "an owner that quit leaves nothing new";

    // Our own content is new until marked too, and so is the same text put there again.
    ASSERT_TRUE(clipboard.setText("mine"));
    EXPECT_FALSE(clipboard.isAvailable(marker));
    ASSERT_TRUE(clipboard.open());
    clipboard.setData(marker, "ok");
    clipboard.close();
    EXPECT_TRUE(clipboard.isAvailable(marker));
    ASSERT_TRUE(clipboard.setText("mine"));
    EXPECT_FALSE(clipboard.isAvailable(marker));
}

TEST_F(X11ClipboardTest, AnOwnerThatNeverAnswersCostsOneTimeout)
{
    const struct {
        const char* what;
        QStringList owner;
        std::function<bool(X11Clipboard&)> read;
    } cases[] = {
        {"answers nothing", {"--silent"}, [](X11Clipboard& c) { return c.data(1).has_value(); }},
        {"names its targets only", {"--targets-only", "UTF8_STRING=6869"},
            [](X11Clipboard& c) { return c.data(1).has_value(); }},
        {"never sends its picture", {"--targets-only", "image/png=" + png(redPicture()).toHex()},
            [](X11Clipboard& c) { return c.picture().has_value(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startOwner(c.owner);
        ASSERT_TRUE(clipboard.open());
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(c.read(clipboard));
        EXPECT_TRUE(clipboard.lastReadFailed());
        EXPECT_GE(timer.elapsed(), 4000);
        EXPECT_LE(timer.elapsed(), 7000);

        timer.restart();
        EXPECT_FALSE(c.read(clipboard));
        EXPECT_TRUE(clipboard.lastReadFailed());
        EXPECT_LT(timer.elapsed(), 200) << "no second timeout";
        clipboard.close();
    }
}

TEST_F(X11ClipboardTest, AnOwnerThatWentAwayIsAFailureAndAnEmptyAnswerIsNot)
{
    QProcess& owner = copyWithXclip("UTF8_STRING", "going");
    ASSERT_TRUE(clipboard.open());
    ASSERT_EQ(clipboard.formats(), QList<FormatId>({1}));
    owner.kill();
    waitUntilUnowned();
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(clipboard.data(1), std::nullopt);
    EXPECT_TRUE(clipboard.lastReadFailed());
    EXPECT_LT(timer.elapsed(), 2000);
    clipboard.close();

    copyWithXclip("application/x-nothing", "");
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.data(format("application/x-nothing")), std::nullopt);
    EXPECT_FALSE(clipboard.lastReadFailed());
    clipboard.close();
}

TEST_F(X11ClipboardTest, ACopyMadeWhileReadingFailsTheReadAndStaysNew)
{
    copyWithXclip("UTF8_STRING", "first");
    ASSERT_TRUE(clipboard.open());
    ASSERT_EQ(clipboard.formats(), QList<FormatId>({1}));
    copyWithXclip("UTF8_STRING", "second");
    EXPECT_EQ(clipboard.data(1), std::nullopt) << "not the second copy's text as the first one's";
    EXPECT_TRUE(clipboard.lastReadFailed());
    clipboard.close();

    // Marking after the failed read marks the content that failed, not the one that came.
    ASSERT_TRUE(clipboard.open());
    clipboard.setData(marker, "ok");
    clipboard.close();
    EXPECT_FALSE(clipboard.isAvailable(marker));
}

TEST_F(X11ClipboardTest, WrittenContentIsServedByteForByte)
{
    const QByteArray custom("\0\x01\xFF" "custom", 9);
    const QByteArray original = png(redPicture());
    const QByteArray htmlBlock = htmlFormatBlock("<html><body>doc</body></html>");
    ASSERT_TRUE(clipboard.open());
    ASSERT_TRUE(clipboard.empty());
    EXPECT_TRUE(clipboard.setData(1, QByteArray("h\xC3\xA9llo\0", 7)));
    EXPECT_TRUE(clipboard.setData(format("HTML Format"), htmlBlock));
    EXPECT_TRUE(clipboard.setData(format("text/html"), "<i>own</i>"));
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    EXPECT_TRUE(clipboard.setData(format("application/x-custom"), custom));
    EXPECT_TRUE(clipboard.setData(8, dibFromImage(redPicture())));
    EXPECT_TRUE(clipboard.setData(format("image/png"), original));
    clipboard.close();

    const QList<QByteArray> targets = pasteWithXclip("TARGETS").split('\n');
    for (const char* target : {"text/plain", "UTF8_STRING", "STRING", "TEXT", "HTML Format", "text/html",
             "TamberClipData", "application/x-custom", "image/png", "image/bmp"})
        EXPECT_TRUE(targets.contains(target)) << target;
    const struct {
        const char* target;
        QByteArray bytes;
    } served[] = {
        {"text/plain", "h\xC3\xA9llo"},
        {"UTF8_STRING", "h\xC3\xA9llo"},
        {"HTML Format", htmlBlock},
        {"text/html", "<i>own</i>"},
        {"TamberClipData", "ok"},
        {"application/x-custom", custom},
        {"image/png", original},
    };
    for (const auto& s : served)
        EXPECT_EQ(pasteWithXclip(s.target), s.bytes) << s.target;
    EXPECT_EQ(QImage::fromData(pasteWithXclip("image/bmp")).pixelColor(1, 1), QColor(Qt::red));
    EXPECT_TRUE(clipboard.isAvailable(marker));

    // We read our own content as any other, and can add to it.
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.data(1), QByteArray("h\xC3\xA9llo\0", 7));
    EXPECT_TRUE(clipboard.setData(format("application/x-later"), "later"));
    clipboard.close();
    EXPECT_EQ(pasteWithXclip("application/x-later"), "later");
    EXPECT_EQ(pasteWithXclip("image/png"), original);

    // Another program's content cannot be added to.
    copyWithXclip("UTF8_STRING", "theirs");
    ASSERT_TRUE(clipboard.open());
    EXPECT_FALSE(clipboard.setData(format("application/x-later"), "later"));
    clipboard.close();
}

TEST_F(X11ClipboardTest, HtmlFileListsAndPicturesAreServedAsLinuxProgramsReadThem)
{
    const QByteArray document = "<html><body><b>bold</b></body></html>";
    ASSERT_TRUE(clipboard.open());
    ASSERT_TRUE(clipboard.empty());
    clipboard.setData(format("HTML Format"), htmlFormatBlock(document));
    clipboard.setData(15, makeHdropBlock({"/tmp/a b.txt", "/etc/hosts"}));
    clipboard.setData(8, dibFromImage(redPicture()));
    EXPECT_FALSE(clipboard.setData(8, "not a bitmap"));
    EXPECT_FALSE(clipboard.setData(15, "not a file list"));
    clipboard.close();

    EXPECT_EQ(pasteWithXclip("text/html"), document);
    EXPECT_EQ(pasteWithXclip("text/uri-list"), "file:///tmp/a%20b.txt\r\nfile:///etc/hosts\r\n");
    EXPECT_EQ(QImage::fromData(pasteWithXclip("image/png")).pixelColor(2, 1), QColor(Qt::red));
    EXPECT_FALSE(clipboard.isAvailable(marker)) << "our content without the marker is new";

    ASSERT_TRUE(clipboard.setText("plain text"));
    EXPECT_EQ(pasteWithXclip("UTF8_STRING"), "plain text");
}

TEST_F(X11ClipboardTest, WaitUntilReadEndsOnceAnotherProgramReadTheData)
{
    constexpr int kShortWaitMs = 200;
    ASSERT_TRUE(clipboard.setText("read me"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(clipboard.waitUntilRead(kShortWaitMs)) << "nobody has read it yet";
    EXPECT_GE(timer.elapsed(), kShortWaitMs);

    EXPECT_TRUE(pasteWithXclip("TARGETS").contains("UTF8_STRING"));
    EXPECT_FALSE(clipboard.waitUntilRead(kShortWaitMs)) << "the list of targets is not the data";

    // Only the wait runs our event loop: xclip gets the text through it.
    QProcess xclip;
    xclip.start("xclip", {"-o", "-selection", "clipboard"});
    ASSERT_TRUE(xclip.waitForStarted());
    timer.restart();
    EXPECT_TRUE(clipboard.waitUntilRead(kPeerTimeoutMs));
    EXPECT_LT(timer.elapsed(), kPeerTimeoutMs);
    EXPECT_TRUE(xclip.waitForFinished(kPeerTimeoutMs));
    EXPECT_EQ(xclip.readAllStandardOutput(), "read me");
    EXPECT_TRUE(clipboard.waitUntilRead(0)) << "stays read";

    ASSERT_TRUE(clipboard.setText("read me"));
    EXPECT_FALSE(clipboard.waitUntilRead(kShortWaitMs)) << "new content starts unread";
    copyWithXclip("UTF8_STRING", "theirs");
    timer.restart();
    EXPECT_FALSE(clipboard.waitUntilRead(kShortWaitMs));
    EXPECT_LT(timer.elapsed(), kShortWaitMs) << "no wait for content that is not ours";
}

TEST(X11ClipboardWithoutDisplay, CountsEverythingAsSeen)
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    X11Clipboard clipboard;
    qputenv("DISPLAY", display);

    EXPECT_FALSE(clipboard.isWatching());
    EXPECT_TRUE(clipboard.isAvailable(clipboard.registerFormat("TamberClipData")));
    ASSERT_TRUE(clipboard.open());
    clipboard.close();
}

} // namespace
} // namespace tc

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--owner") {
        QStringList arguments;
        for (int i = 2; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return tc::runOwner(arguments);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
