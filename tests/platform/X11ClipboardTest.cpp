// Runs on a private desktop (tests/e2e/with_desktop.sh). The other programs on the clipboard
// are xclip and, where xclip cannot do it, this executable started with --owner.
#include "platform/x11/X11Clipboard.h"

#include "platform/DeviceIndependentBitmap.h"
#include "platform/FileDropBlock.h"
#include "platform/FormatBlock.h"
#include "platform/x11/SelectionReader.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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

// The limit for every wait on another process or on content: ten seconds.
constexpr int kPeerTimeoutMs = 10000;

// A clipboard owner of this test's own, for what xclip cannot do: offer several targets in a
// chosen order (TARGET=HEXDATA arguments), list a target and refuse it (--refuse TARGET, after
// the others), answer only the TARGETS request (--targets-only),
// never answer at all (--silent), or announce each content as a transfer in pieces of the
// size given and send none of them (--announce BYTES). It ends when another client takes the
// clipboard.
int runOwner(const QStringList& arguments)
{
    const bool silent = arguments.contains("--silent");
    const bool targetsOnly = arguments.contains("--targets-only");
    const qsizetype announceAt = arguments.indexOf("--announce");
    // The size after --announce, or 0 when it is absent, in which case content is sent whole.
    const long announced = announceAt >= 0 ? arguments.value(announceAt + 1).toLong() : 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    // A 1x1 window that is never mapped, used only to own the selection and receive requests.
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    // The protocol targets come first; a reader must not take them for content.
    std::vector<Atom> offered;
    for (const char* name : {"TARGETS", "TIMESTAMP", "MULTIPLE", "SAVE_TARGETS", "DELETE", "INCR"})
        offered.push_back(XInternAtom(display, name, False));
    // Content targets fill offered from firstContent up to endOfContent, and their bytes sit in
    // contents at index i - firstContent.
    const size_t firstContent = offered.size();
    std::vector<QByteArray> contents;
    for (const QString& argument : arguments) {
        if (!argument.contains('='))
            continue;
        // The part before the first '=' names the target and the rest is its bytes in hex.
        offered.push_back(XInternAtom(display, argument.section('=', 0, 0).toLatin1().constData(), False));
        contents.push_back(QByteArray::fromHex(argument.section('=', 1).toLatin1()));
    }
    const size_t endOfContent = offered.size();
    // Refused targets are listed after the content, so the loop below never finds bytes for them
    // and the reply goes out with property None.
    for (qsizetype at = arguments.indexOf("--refuse"); at >= 0; at = arguments.indexOf("--refuse", at + 1))
        offered.push_back(XInternAtom(display, arguments.value(at + 1).toLatin1().constData(), False));
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    XSync(display, False);
    // The line startOwner waits for. XSync has already returned, so the selection is held by then.
    std::puts("owning");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        // SelectionClear means another client took the clipboard, so the owner ends.
        if (event.type == SelectionClear)
            return 0;
        // With --silent, no request is ever answered, so a reader can only time out.
        if (event.type != SelectionRequest || silent)
            continue;
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        // None means a refusal. Each branch that writes an answer sets the property, and that also
        // keeps the content loop below from running.
        reply.property = None;
        if (request.target == targets) {
            // TARGETS is answered as a list of 32-bit atoms, and Xlib takes format-32 data as an
            // array of long, the type of Atom.
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(offered.data()), int(offered.size()));
            reply.property = request.property;
        } else if (targetsOnly) {
            // With --targets-only, every other request gets no reply at all.
            continue;
        } else if (announced > 0) {
            // An INCR property holding the announced size, which tells the requestor the data will
            // come in pieces. No piece is ever sent.
            XChangeProperty(display, request.requestor, request.property, XInternAtom(display, "INCR", False), 32,
                PropModeReplace, reinterpret_cast<const unsigned char*>(&announced), 1);
            reply.property = request.property;
        }
        for (size_t i = firstContent; i < endOfContent && reply.property == None; ++i) {
            if (offered[i] != request.target)
                continue;
            const QByteArray& bytes = contents[i - firstContent];
            XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
            reply.property = request.property;
        }
        // The reply is sent even when property is None, which tells the requestor the target was
        // refused.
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
    // "Version:1.0\r\nStartHTML:" is 23 bytes, and the 9 digits and CRLF add 11, so the document
    // starts at offset 34, written as 000000034.
    const QByteArray start = QByteArray::number(field.size() + 9 + 2).rightJustified(9, '0');
    return field + start + "\r\n" + document + '\0';
}

class X11ClipboardTest : public ::testing::Test {
protected:
    // Kills every peer and waits for it, so no xclip or owner outlives the test and keeps the
    // clipboard.
    ~X11ClipboardTest() override
    {
        for (const auto& peer : peers_) {
            peer->kill();
            peer->waitForFinished();
        }
        XCloseDisplay(display_);
    }

    // Puts `data` on the clipboard under `target` with xclip, which serves it until it is
    // killed or another program copies, and waits until the content was read (`wait`).
    QProcess& copyWithXclip(const QByteArray& target, const QByteArray& data, bool wait = true)
    {
        // The owner before the copy, so the wait below can tell when xclip has taken over.
        const Window before = clipboardOwner();
        QProcess& xclip = startPeer("xclip", {"-quiet", "-selection", "clipboard", "-i", "-t", target});
        xclip.write(data);
        // Each wait writes one pipe's worth: xclip takes the clipboard once it has all.
        while (xclip.bytesToWrite() > 0 && xclip.waitForBytesWritten(kPeerTimeoutMs)) {
        }
        xclip.closeWriteChannel();
        QElapsedTimer timer;
        timer.start();
        // The owner can be None for a moment when the previous owner has gone, so the loop waits
        // for an owner that is neither the old one nor None.
        while ((clipboardOwner() == before || clipboardOwner() == None) && !timer.hasExpired(kPeerTimeoutMs))
            QThread::msleep(5);
        EXPECT_NE(clipboardOwner(), before) << "xclip took the clipboard";
        if (wait)
            waitForContent();
        return xclip;
    }

    QProcess& startOwner(const QStringList& arguments, bool wait = true)
    {
        // Starts this same executable with --owner, which main passes to runOwner.
        QProcess& owner = startPeer(QCoreApplication::applicationFilePath(), QStringList{"--owner"} + arguments);
        EXPECT_TRUE(owner.waitForReadyRead(kPeerTimeoutMs));
        // "owning" confirms that the peer holds the selection before the test goes on.
        EXPECT_EQ(owner.readLine(), "owning\n");
        if (wait)
            waitForContent();
        return owner;
    }

    // Lets our event loop run until a content read by the clipboard's reader has come.
    void waitForContent()
    {
        // Content from another program arrives unmarked, so the marker going unavailable shows
        // that the reader has delivered the new content.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !clipboard.isAvailable(marker); }, kPeerTimeoutMs));
    }

    void mark()
    {
        ASSERT_TRUE(clipboard.open());
        EXPECT_TRUE(clipboard.setData(marker, "ok"));
        clipboard.close();
    }

    // What another program reads from the clipboard under `target`; our event loop runs
    // meanwhile, so that we can serve it when we own the clipboard.
    static QByteArray pasteWithXclip(const QString& target)
    {
        QProcess xclip;
        xclip.start("xclip", {"-o", "-selection", "clipboard", "-t", target});
        // qWaitFor runs the event loop, and that lets our clipboard answer xclip while we own it.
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
        // "#n" stands for predefined format n, such as "#1"; any other key is registered as a
        // name.
        return key.startsWith('#') ? key.mid(1).toUInt() : clipboard.registerFormat(key);
    }

    X11Clipboard clipboard;
    // Registered first in each fixture, before anything else names a format.
    const FormatId marker = clipboard.registerFormat("TamberClipData");

private:
    Window clipboardOwner() const
    {
        // Asks through the test's own connection, apart from the clipboard's.
        return XGetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False));
    }

    QProcess& startPeer(const QString& program, const QStringList& arguments)
    {
        // Kept in peers_ so the destructor stops it.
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
    // Formats: "#n" a predefined one, otherwise a registered name.
    const struct {
        QByteArray target;
        QByteArray data;
        // UTF8_STRING and STRING both become format 1 with a NUL, and STRING is converted from
        // Latin-1 to UTF-8. image/bmp loses its 14-byte file header ("BM" plus 12 bytes), leaving
        // the DIB under 8. A file URI list gives 15 and FileName, while a web URI list stays by
        // name.
        QList<std::pair<QByteArray, QByteArray>> formats;
    } cases[] = {
        {"UTF8_STRING", "h\xC3\xA9llo w\xC3\xB6rld", {{"#1", QByteArray("h\xC3\xA9llo w\xC3\xB6rld") + '\0'}}},
        {"STRING", "caf\xE9", {{"#1", QByteArray("caf\xC3\xA9") + '\0'}}},
        {"image/bmp", "BM" + QByteArray(12, 'h') + "dib", {{"#8", "dib"}}},
        {"text/html", "<p>caf\xC3\xA9</p>", {{"text/html", "<p>caf\xC3\xA9</p>"}}},
        {"application/x-tamber-test", QByteArray("\0\x01\xFF\xFE" "ab", 6),
            {{"application/x-tamber-test", QByteArray("\0\x01\xFF\xFE" "ab", 6)}}},
        {"x-kde-passwordManagerHint", "secret", {{"x-kde-passwordManagerHint", "secret"}}},
        {"text/uri-list", "file:///tmp/a%20b.txt\r\nfile:///etc/hosts\r\n",
            {{"#15", makeHdropBlock({"/tmp/a b.txt", "/etc/hosts"})}, {"FileName", QByteArray("/tmp/a b.txt") + '\0'}}},
        {"text/uri-list", "https://example.org/\r\n", {{"text/uri-list", "https://example.org/\r\n"}}},
    };
    // Each case marks its content at the end, so that waitForContent in the next case can see the
    // next copy as new.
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
        EXPECT_TRUE(clipboard.setData(marker, "ok"));
        clipboard.close();
    }
    // Registered formats come back with their names, and predefined ones have none.
    EXPECT_EQ(clipboard.formatName(format("text/html")), "text/html");
    EXPECT_EQ(clipboard.formatName(1), "");
}

TEST_F(X11ClipboardTest, APictureIsKeptOnceWithItsOriginalBytes)
{
    const QByteArray original = png(redPicture());
    // Of the three picture targets, only PNG is read, and it is kept byte for byte; dataSize
    // agrees with the size.
    startOwner({"image/bmp=424d00", "image/png=" + original.toHex(), "image/jpeg=ffd8"});
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.formats(), QList<FormatId>({format("image/png")}));
    EXPECT_EQ(clipboard.data(format("image/png")), original);
    EXPECT_EQ(clipboard.dataSize(format("image/png")), original.size());
    clipboard.close();
}

TEST_F(X11ClipboardTest, CopiesInQuickSuccessionComeEachInTurn)
{
    QImage blue = redPicture();
    blue.fill(Qt::blue);
    int told = 0;
    // Counts the change notices.
    clipboard.setChangeHandler([&] { ++told; });
    // Our event loop does not run between the copies: each is read all the same.
    copyWithXclip("image/png", png(redPicture()), false);
    copyWithXclip("UTF8_STRING", "second", false);
    copyWithXclip("image/png", png(blue), false);
    waitForContent();
    // Three copies give three notices, and none is lost.
    EXPECT_TRUE(QTest::qWaitFor([&] { return told == 3; }, kPeerTimeoutMs)) << told;

    // open() shows the oldest content first.
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.data(format("image/png")), png(redPicture()));
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    clipboard.close();
    // Closing a marked content lets the queue move on, and the next content brings a fourth
    // notice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return told == 4; }, kPeerTimeoutMs)) << "told of the next in turn";
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.data(1), QByteArray("second\0", 7));
    // The second content held text only, so the earlier picture is not carried over.
    EXPECT_FALSE(clipboard.isAvailable(format("image/png")));
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    clipboard.close();
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.data(format("image/png")), png(blue));
    clipboard.close();
    // The third content was closed unmarked, so it stays shown until mark() sets the marker on it.
    mark();
    EXPECT_TRUE(clipboard.isAvailable(marker));
}

TEST_F(X11ClipboardTest, FormatsFollowTheOwnersOrderWithoutProtocolTargets)
{
    startOwner({"text/html=" + QByteArray("<b>x</b>").toHex(), "STRING=" + QByteArray("y").toHex(),
        "UTF8_STRING=" + QByteArray("x").toHex(), "image/png=" + png(redPicture()).toHex(),
        "application/x-custom=00ff", "image/bmp=424d", "TEXT=7a"});
    ASSERT_TRUE(clipboard.open());
    // The text is listed once, where its first form (STRING) stood, and the picture once. The bmp
    // and TEXT forms are not listed.
    EXPECT_EQ(clipboard.formats(), QList<FormatId>({format("text/html"), 1, format("image/png"),
                                       format("application/x-custom")}));
    // Taken from UTF8_STRING, so "x" rather than the STRING form's "y".
    EXPECT_EQ(clipboard.data(1), QByteArray("x\0", 2)) << "from the best form of the text";
    EXPECT_EQ(clipboard.data(format("application/x-custom")), QByteArray("\0\xFF", 2));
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
    // The marker is kept on our side only: the owner's TARGETS never include it.
    EXPECT_FALSE(pasteWithXclip("TARGETS").contains("TamberClipData"));
    EXPECT_TRUE(clipboard.isAvailable(marker));

    QProcess& again = copyWithXclip("UTF8_STRING", "same");
    // Any new copy, even of the same text, clears the marker.
    EXPECT_FALSE(clipboard.isAvailable(marker)) << "the same text copied again is new";
    mark();
    again.kill();
    waitUntilUnowned();
    // Gives any late update time to arrive before checking that none came.
    QTest::qWait(100);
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

TEST_F(X11ClipboardTest, AnOwnerThatDoesNotAnswerInTimeIsAFailureThatNeverHoldsUsUp)
{
    const struct {
        const char* what;
        QStringList owner;
    } cases[] = {
        {"answers nothing", {"--silent"}},
        {"names its targets only", {"--targets-only", "UTF8_STRING=6869"}},
        {"never sends its picture", {"--targets-only", "image/png=" + png(redPicture()).toHex()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer timer;
        timer.start();
        startOwner(c.owner);
        // startOwner waits for the content, and that wait is the reader's time-out, between 4 and
        // 7 seconds.
        EXPECT_GE(timer.elapsed(), 4000);
        EXPECT_LE(timer.elapsed(), 7000);

        timer.restart();
        ASSERT_TRUE(clipboard.open());
        // A content that failed has no formats and reports the failure.
        EXPECT_EQ(clipboard.formats(), QList<FormatId>());
        EXPECT_TRUE(clipboard.lastReadFailed());
        // Reading again goes straight back to the stored failure without asking the owner.
        EXPECT_FALSE(clipboard.data(1));
        EXPECT_TRUE(clipboard.lastReadFailed());
        // Asking would wait for the owner's time-out again.
        EXPECT_LT(timer.elapsed(), SelectionReader::kContentTimeoutMs) << "nothing is asked of the owner";
        // The marker can still be set on a failed content, so it is not taken for new later.
        EXPECT_TRUE(clipboard.setData(marker, "ok"));
        clipboard.close();
        EXPECT_TRUE(clipboard.isAvailable(marker));
    }
}

TEST_F(X11ClipboardTest, AnOwnerThatWentAwayIsAFailureAndAnEmptyAnswerIsNot)
{
    // Started without waiting, then killed while the content is still being read.
    QProcess& owner = startOwner({"--targets-only", "UTF8_STRING=6869"}, false);
    QTest::qWait(200);
    owner.kill();
    QElapsedTimer timer;
    timer.start();
    waitForContent();
    // The owner going away ends the read at once rather than after the time-out.
    EXPECT_LT(timer.elapsed(), 2000) << "no wait for the rest of the time";
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.data(1), std::nullopt);
    EXPECT_TRUE(clipboard.lastReadFailed());
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    clipboard.close();

    // An empty target is listed but has no data, and that is not a failure.
    copyWithXclip("application/x-nothing", "");
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.formats(), QList<FormatId>({format("application/x-nothing")}));
    EXPECT_EQ(clipboard.data(format("application/x-nothing")), std::nullopt);
    EXPECT_FALSE(clipboard.lastReadFailed());
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    clipboard.close();

    // Read whole when it came: the content outlives its owner.
    QProcess& quitting = copyWithXclip("UTF8_STRING", "going");
    // The data was already read in full, so it outlives its owner.
    quitting.kill();
    waitUntilUnowned();
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.data(1), QByteArray("going\0", 6));
    EXPECT_FALSE(clipboard.lastReadFailed());
    clipboard.close();
}

// An owner that lists a secret hint and will not hand it over has said its word all the same:
// the hint stays, without data, so that the capture takes the content for a secret.
TEST_F(X11ClipboardTest, ARefusedSecretHintStaysListedWithoutDataWhereOtherRefusedTargetsGo)
{
    startOwner({"UTF8_STRING=" + QByteArray("hunter2").toHex(), "--refuse", "text/html", "--refuse",
                "X-KDE-PasswordManagerHint"});
    ASSERT_TRUE(clipboard.open());
    // The refused text/html is dropped, while the refused hint stays listed without data, and
    // neither counts as a failure.
    EXPECT_EQ(clipboard.formats(), QList<FormatId>({1, format("X-KDE-PasswordManagerHint")}));
    EXPECT_EQ(clipboard.data(format("X-KDE-PasswordManagerHint")), std::nullopt);
    EXPECT_FALSE(clipboard.lastReadFailed());
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    clipboard.close();
}

TEST_F(X11ClipboardTest, AContentAnnouncedLargerThanTheLimitIsNotReadFurther)
{
    // One byte past the limit.
    const qint64 tooLarge = kMaxContentBytes + 1;
    QElapsedTimer timer;
    timer.start();
    // Each content target is answered with an announcement of tooLarge bytes and nothing more.
    startOwner({"--announce", QString::number(tooLarge), "text/html=00", "application/x-after=00"});
    EXPECT_LT(timer.elapsed(), 3000) << "no wait for pieces that would be thrown away";
    ASSERT_TRUE(clipboard.open());
    // Reading stops at the first target over the limit, so application/x-after is never listed.
    EXPECT_EQ(clipboard.formats(), QList<FormatId>({format("text/html")}));
    // dataSize reports the announced size even though there is no data.
    EXPECT_EQ(clipboard.dataSize(format("text/html")), tooLarge);
    EXPECT_EQ(clipboard.data(format("text/html")), std::nullopt);
    EXPECT_FALSE(clipboard.streamData(format("text/html"), [](QByteArrayView) { return true; }));
    EXPECT_FALSE(clipboard.lastReadFailed()) << "the owner answered: the content is only too large";
    clipboard.close();
}

// Past its first MiB a format goes to the scratch folder; where that cannot be written the
// content fails as ours, not the owner's, and left unmarked it is read again from its owner.
TEST_F(X11ClipboardTest, AContentThatCouldNotBeKeptIsReadAgainWhileItsOwnerHasTheClipboard)
{
    QTemporaryDir cache;
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QFile squatter(cache.path() + "/tamberclips"); // a file where the folder would be
    ASSERT_TRUE(squatter.open(QIODevice::WriteOnly));
    // 4096 bytes past what a block holds in memory, so the text must go to the blocked scratch
    // folder.
    const QByteArray large(FormatBlock::kInMemoryBytes + 4096, 'x');
    copyWithXclip("UTF8_STRING", large);

    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.formats(), QList<FormatId>());
    EXPECT_TRUE(clipboard.lastReadFailed());
    // lastReadNotKept marks the failure as ours rather than the owner's.
    EXPECT_TRUE(clipboard.lastReadNotKept());
    // With the blocker gone, reading again can succeed.
    ASSERT_TRUE(squatter.remove());
    clipboard.close(); // not marked

    // The reading is redone in the background, so poll until format 1 has the text plus its NUL.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const bool open = clipboard.open();
        const std::optional<qint64> size = clipboard.dataSize(1);
        clipboard.close();
        return open && size == large.size() + 1;
    }, kPeerTimeoutMs));
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.data(1), large + '\0');
    EXPECT_FALSE(clipboard.lastReadNotKept());
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    clipboard.close();
    EXPECT_TRUE(clipboard.isAvailable(marker)) << "the content read again took the place of the one not kept";
    qputenv("XDG_CACHE_HOME", savedCache);
}

TEST_F(X11ClipboardTest, AContentReplacedWhileBeingReadIsDropped)
{
    // An owner that never answers, replaced by xclip before its time-out runs out.
    startOwner({"--silent"}, false);
    copyWithXclip("UTF8_STRING", "second");
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.data(1), QByteArray("second\0", 7)) << "the silent owner's content is gone, not failed";
    EXPECT_FALSE(clipboard.lastReadFailed());
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    clipboard.close();
    // Waits past the content time-out to show that nothing from the silent owner comes later.
    QTest::qWait(SelectionReader::kContentTimeoutMs + 500);
    EXPECT_TRUE(clipboard.isAvailable(marker)) << "and nothing comes of it later";
}

TEST_F(X11ClipboardTest, WrittenContentIsServedByteForByte)
{
    const QByteArray custom("\0\x01\xFF" "custom", 9);
    const QByteArray original = png(redPicture());
    const QByteArray htmlBlock = htmlFormatBlock("<html><body>doc</body></html>");
    ASSERT_TRUE(clipboard.open());
    ASSERT_TRUE(clipboard.empty());
    // Stored with its NUL, and served below without it.
    EXPECT_TRUE(clipboard.setData(1, QByteArray("h\xC3\xA9llo\0", 7)));
    EXPECT_TRUE(clipboard.setData(format("HTML Format"), htmlBlock));
    EXPECT_TRUE(clipboard.setData(format("text/html"), "<i>own</i>"));
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    EXPECT_TRUE(clipboard.setData(format("application/x-custom"), custom));
    EXPECT_TRUE(clipboard.setData(8, dibFromImage(redPicture())));
    EXPECT_TRUE(clipboard.setData(format("image/png"), original));
    clipboard.close();

    // xclip prints the TARGETS one per line.
    const QList<QByteArray> targets = pasteWithXclip("TARGETS").split('\n');
    // The text is served under every text target, and the DIB in format 8 is also served as
    // image/bmp.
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
    // The image/bmp target decodes to the red picture.
    EXPECT_EQ(QImage::fromData(pasteWithXclip("image/bmp")).pixelColor(1, 1), QColor(Qt::red));
    // Our own content carries the marker that was set before close, so it is not new.
    EXPECT_TRUE(clipboard.isAvailable(marker));

    // We read our own content as any other, and can add to it.
    ASSERT_TRUE(clipboard.open());
    EXPECT_EQ(clipboard.data(1), QByteArray("h\xC3\xA9llo\0", 7));
    // While we own the clipboard, a format can be added to our content.
    EXPECT_TRUE(clipboard.setData(format("application/x-later"), "later"));
    clipboard.close();
    EXPECT_EQ(pasteWithXclip("application/x-later"), "later");
    // The formats set earlier are still served after the addition.
    EXPECT_EQ(pasteWithXclip("image/png"), original);

    // Another program's content cannot be added to.
    copyWithXclip("UTF8_STRING", "theirs");
    mark();
    ASSERT_TRUE(clipboard.open());
    // Another program's content accepts the marker, but no other format.
    EXPECT_FALSE(clipboard.setData(format("application/x-later"), "later"));
    clipboard.close();
}

TEST_F(X11ClipboardTest, HtmlFileListsAndPicturesAreServedAsLinuxProgramsReadThem)
{
    const QByteArray document = "<html><body><b>bold</b></body></html>";
    ASSERT_TRUE(clipboard.open());
    ASSERT_TRUE(clipboard.empty());
    // Served as text/html without its header and trailing NUL.
    clipboard.setData(format("HTML Format"), htmlFormatBlock(document));
    clipboard.setData(15, makeHdropBlock({"/tmp/a b.txt", "/etc/hosts"}));
    clipboard.setData(8, dibFromImage(redPicture()));
    // Invalid blocks are refused, and the valid ones set before stay.
    EXPECT_FALSE(clipboard.setData(8, "not a bitmap"));
    EXPECT_FALSE(clipboard.setData(15, "not a file list"));
    clipboard.close();

    EXPECT_EQ(pasteWithXclip("text/html"), document);
    // The file list is served as file URIs, with the space percent-encoded.
    EXPECT_EQ(pasteWithXclip("text/uri-list"), "file:///tmp/a%20b.txt\r\nfile:///etc/hosts\r\n");
    // The DIB is served as a PNG picture.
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
    // A TARGETS request alone does not count as reading the data.
    EXPECT_FALSE(clipboard.waitUntilRead(kShortWaitMs)) << "the list of targets is not the data";

    // Only the wait runs our event loop: xclip gets the text through it.
    QProcess xclip;
    xclip.start("xclip", {"-o", "-selection", "clipboard"});
    ASSERT_TRUE(xclip.waitForStarted());
    timer.restart();
    // xclip gets the text only while this wait runs the event loop.
    EXPECT_TRUE(clipboard.waitUntilRead(kPeerTimeoutMs));
    EXPECT_LT(timer.elapsed(), kPeerTimeoutMs);
    EXPECT_TRUE(xclip.waitForFinished(kPeerTimeoutMs));
    EXPECT_EQ(xclip.readAllStandardOutput(), "read me");
    // Once the data has been read, even a wait of 0 reports it.
    EXPECT_TRUE(clipboard.waitUntilRead(0)) << "stays read";

    ASSERT_TRUE(clipboard.setText("read me"));
    EXPECT_FALSE(clipboard.waitUntilRead(kShortWaitMs)) << "new content starts unread";
    copyWithXclip("UTF8_STRING", "theirs");
    timer.restart();
    // Once another program owns the clipboard, the wait returns false well before its limit.
    EXPECT_FALSE(clipboard.waitUntilRead(kPeerTimeoutMs));
    EXPECT_LT(timer.elapsed(), kPeerTimeoutMs) << "no wait for content that is not ours";
}

TEST(X11ClipboardWithoutDisplay, CountsEverythingAsSeen)
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    // Built with no DISPLAY set; the variable is restored afterwards for the rest of the run.
    X11Clipboard clipboard;
    qputenv("DISPLAY", display);

    // With no display, the marker counts as present, so nothing is ever new, and open still
    // succeeds.
    EXPECT_TRUE(clipboard.isAvailable(clipboard.registerFormat("TamberClipData")));
    ASSERT_TRUE(clipboard.open());
    clipboard.close();
}

} // namespace
} // namespace tc

int main(int argc, char** argv)
{
    // A peer process started by startOwner takes this path, runs runOwner and never starts the
    // tests.
    if (argc > 1 && QByteArray(argv[1]) == "--owner") {
        QStringList arguments;
        for (int i = 2; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return tc::runOwner(arguments);
    }
    ::testing::InitGoogleTest(&argc, argv);
    // Created after InitGoogleTest, which has already removed its own flags from argv, and kept
    // alive for the whole run for the clipboard and the event loop.
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
