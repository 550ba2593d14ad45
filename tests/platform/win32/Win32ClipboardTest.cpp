/*
 * Tests Win32Clipboard against the real system clipboard, with a helper program, clipsource.exe,
 * copying from a separate process. Each copy reaches the fixture through the change handler, which
 * counts changes. openNext waits for a change, opens the clipboard and checks that the content
 * does not yet carry the marker format. Marking content with the marker records it as seen and, as
 * the quick-succession test shows, lets the next waiting change come up. readBack opens the
 * clipboard as any other program would, to check what the backend serves and what it leaves
 * behind.
 */
#include "capture/SecretContent.h"
#include "platform/EventPause.h"
#include "platform/win32/ClipboardOpen.h"
#include "platform/win32/Win32Clipboard.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <windows.h>

namespace tc {
namespace {

// Longest wait in milliseconds, both for the helper program and for a change to be reported.
constexpr int kWaitMs = 5000;
constexpr FormatId kText = 1, kUnicodeText = 13, kDib = 8;

// One format the helper put: its id, its registered name (empty for a standard format) and its
// bytes.
struct Put {
    FormatId id;
    QByteArray name;
    QByteArray bytes;
};

// Runs the test's copying program (beside the test) and returns what it put, in its order.
QList<Put> copyInAnotherProgram(const QStringList& arguments)
{
    QProcess program;
    // applicationDirPath is the folder of the test executable, where clipsource.exe is expected.
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/clipsource.exe"), arguments);
    // A timeout or a nonzero exit fails the test but returns an empty list, so the caller's size
    // checks fail rather than index past the end.
    if (!program.waitForFinished(kWaitMs) || program.exitCode() != 0) {
        ADD_FAILURE() << "clipsource failed: " << program.readAllStandardError().toStdString();
        return {};
    }
    QList<Put> put;
    // Each line reads "id name hex". The name lies between the first and last space, and "-" means
    // no name, so "1 - 41" gives id 1, an empty name and the single byte 0x41.
    for (const QByteArray& line : program.readAllStandardOutput().split('\n')) {
        const qsizetype first = line.indexOf(' ');
        const qsizetype last = line.lastIndexOf(' ');
        // Lines with fewer than two spaces, such as the empty one after the last newline, are
        // skipped.
        if (first > 0 && last > first) {
            const QByteArray name = line.mid(first + 1, last - first - 1);
            put.append({line.left(first).toUInt(), name == "-" ? QByteArray() : name,
                        QByteArray::fromHex(line.mid(last + 1).trimmed())});
        }
    }
    return put;
}

// The data of a format as another reader of the clipboard gets it.
QByteArray readBack(FormatId format)
{
    QByteArray bytes;
    // As any program must: the backend's own listener may hold it a moment, reading the change.
    if (!openClipboardRetrying(nullptr))
        return bytes;
    // Gives an empty array if the format is absent or the block cannot be locked; otherwise it
    // takes the whole block as GlobalSize reports it, terminator included.
    if (HANDLE handle = GetClipboardData(format)) {
        if (const auto* data = static_cast<const char*>(GlobalLock(handle))) {
            bytes = QByteArray(data, qsizetype(GlobalSize(handle)));
            GlobalUnlock(handle);
        }
    }
    // Reached on every path after a successful open, so the clipboard is never left open.
    CloseClipboard();
    return bytes;
}

class Win32ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Setup fails unless the backend is listening for changes; each test counts changes
        // through the handler.
        ASSERT_TRUE(clipboard.watching());
        clipboard.setChangeHandler([this] { ++changes; });
    }

    // Waits for a content of another program and opens it.
    void openNext()
    {
        ASSERT_TRUE(letEventsRun(kWaitMs, [this] { return changes > 0; })) << "no change was told";
        // Reset so that the next openNext waits for a new change.
        changes = 0;
        ASSERT_TRUE(clipboard.open());
        // Content that is not yet marked is new to the program.
        ASSERT_FALSE(clipboard.isAvailable(marker));
    }

    Win32Clipboard clipboard;
    // The same name always gives the same id, as the first test checks.
    const FormatId marker = clipboard.registerFormat("TamberClipData");
    int changes = 0;
};

TEST_F(Win32ClipboardTest, FormatNamesGoToTheSystemAndBack)
{
    const FormatId html = clipboard.registerFormat("HTML Format");
    // Registered names get ids at or above kFirstRegisteredFormat, and registering a name again
    // returns the same id.
    EXPECT_GE(html, kFirstRegisteredFormat);
    EXPECT_EQ(clipboard.registerFormat("HTML Format"), html);
    EXPECT_EQ(clipboard.formatName(html), "HTML Format");
    EXPECT_EQ(clipboard.formatName(marker), "TamberClipData");
    // A standard format has no name.
    EXPECT_EQ(clipboard.formatName(kText), "");
    EXPECT_EQ(clipboard.registerFormat(""), 0u);
    // An embedded NUL would make the system see a shorter name, so the backend refuses it with 0.
    EXPECT_EQ(clipboard.registerFormat(QByteArray("HTML\0Format", 11)), 0u) << "a name the system would cut";
}

TEST_F(Win32ClipboardTest, AnotherProgramsCopyIsReadByteForByte)
{
    const QList<Put> put = copyInAnotherProgram({QStringLiteral("Gr\u00fc\u00dfe <b>5</b>")});
    ASSERT_EQ(put.size(), 3);
    openNext();
    const QList<FormatId> formats = clipboard.formats();
    qsizetype lastAt = -1;
    for (const Put& format : put) {
        SCOPED_TRACE(format.id);
        // A named format's id in this process comes from registering its name; a standard format
        // is used by its number.
        const FormatId id = format.name.isEmpty() ? format.id : clipboard.registerFormat(format.name);
        EXPECT_EQ(clipboard.formatName(id), format.name);
        EXPECT_EQ(clipboard.data(id), format.bytes);
        EXPECT_EQ(clipboard.dataSize(id), format.bytes.size());
        // In the order the owner put them.
        EXPECT_GT(formats.indexOf(id), lastAt);
        lastAt = formats.indexOf(id);
    }
    EXPECT_EQ(put[0].id, kUnicodeText);
    EXPECT_EQ(put[2].id, kDib);
    EXPECT_FALSE(clipboard.lastReadFailed());
    EXPECT_FALSE(isSecretContent(clipboard));
    // Marked, it counts as seen; the owner's content stays on the clipboard.
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    EXPECT_TRUE(clipboard.isAvailable(marker));
    clipboard.close();
    EXPECT_EQ(readBack(kUnicodeText), put[0].bytes);
}

TEST_F(Win32ClipboardTest, CopiesInQuickSuccessionAreEachShownInTurn)
{
    // Both copies are made before either is read, so the second is waiting while the first is
    // shown.
    const QList<Put> first = copyInAnotherProgram({QStringLiteral("first")});
    const QList<Put> second = copyInAnotherProgram({QStringLiteral("second")});
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    for (const QList<Put>* copy : {&first, &second}) {
        openNext();
        EXPECT_EQ(clipboard.data(kUnicodeText), copy->at(0).bytes);
        // Marking it brings up the next.
        EXPECT_TRUE(clipboard.setData(marker, "ok"));
        clipboard.close();
    }
    ASSERT_TRUE(clipboard.open());
    // Once both are marked, the current content carries the marker, so no third change is pending.
    EXPECT_TRUE(clipboard.isAvailable(marker)) << "nothing waits";
    clipboard.close();
}

TEST_F(Win32ClipboardTest, PasswordManagersHintsReachTheSecretDecision)
{
    // Each hint is a format name that a copying program can add to its content.
    for (const char* hint : {"ExcludeClipboardContentFromMonitorProcessing", "Clipboard Viewer Ignore",
                             "CanIncludeInClipboardHistory"}) {
        SCOPED_TRACE(hint);
        // Four formats, one more than a plain copy puts, show that the hint was put as well.
        ASSERT_EQ(copyInAnotherProgram({QStringLiteral("password"), QStringLiteral("--hint"),
                                        QString::fromLatin1(hint)})
                      .size(),
                  4);
        openNext();
        EXPECT_TRUE(isSecretContent(clipboard));
        // Marking lets the next hint's copy arrive as the next change.
        clipboard.setData(marker, "ok");
        clipboard.close();
    }
}

TEST_F(Win32ClipboardTest, OurContentIsServedWhenAskedAndSeenToBeRead)
{
    // The text carries its own terminating NUL, 9 bytes in all, and is expected back exactly.
    const QByteArray text("restored\0", 9);
    const QByteArray html("Version:0.9\r\n<b>restored</b>");
    ASSERT_TRUE(clipboard.open());
    ASSERT_TRUE(clipboard.empty());
    EXPECT_TRUE(clipboard.setData(kText, text));
    EXPECT_TRUE(clipboard.setData(clipboard.registerFormat("HTML Format"), html));
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    clipboard.close();
    // Nothing has read this content yet, so the wait for a reader times out after 50 ms.
    EXPECT_FALSE(clipboard.waitUntilRead(50)) << "nobody asked yet";
    EXPECT_EQ(readBack(clipboard.registerFormat("HTML Format")), html);
    // The read of the HTML counted, so a zero wait now succeeds at once.
    EXPECT_TRUE(clipboard.waitUntilRead(0));
    EXPECT_EQ(readBack(kText), text);
    // It carries the marker: nothing new to capture.
    ASSERT_TRUE(clipboard.open());
    EXPECT_TRUE(clipboard.isAvailable(marker));
    clipboard.close();
}

TEST_F(Win32ClipboardTest, OurContentStaysWhenTheProgramEnds)
{
    {
        Win32Clipboard leaving;
        // setText opens, sets and closes the clipboard by itself and adds a terminating NUL, so 11
        // letters give 12 bytes.
        ASSERT_TRUE(leaving.setText("left behind"));
    }
    // The content outlives the Win32Clipboard that put it there.
    EXPECT_EQ(readBack(kText), QByteArray("left behind\0", 12));
}

TEST_F(Win32ClipboardTest, OurOwnTextIsShownUntilMarked)
{
    // setText puts no marker, so its content is reported as a change and opened like another
    // program's.
    ASSERT_TRUE(clipboard.setText("typed"));
    EXPECT_EQ(readBack(kText), QByteArray("typed\0", 6));
    openNext();
    // Only the text format is put.
    EXPECT_EQ(clipboard.formats(), QList<FormatId>{kText});
    EXPECT_EQ(clipboard.data(kText), QByteArray("typed\0", 6));
    EXPECT_TRUE(clipboard.setData(marker, "ok"));
    clipboard.close();
    ASSERT_TRUE(clipboard.open());
    EXPECT_TRUE(clipboard.isAvailable(marker));
    clipboard.close();
}

} // namespace
} // namespace tc
