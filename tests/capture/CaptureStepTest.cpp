/*
 * Tests the capture step against a simulated clipboard. Content copied by another program becomes
 * a clip in the next clipboard slot: its formats go to the clip file, and its caption and body go
 * to the thumb file. The content is then marked with the program's private format, so that it is
 * not taken again. The tests cover the cases where nothing is stored: secret, unreadable, too
 * large, not kept on its way in, no room on the disk, a slot that cannot be replaced, and capture
 * turned off. They also cover pauses and copies made while the worker writes, the two slot orders,
 * the reminder when the column fills, and how the paste target is chosen.
 */
#include "capture/CaptureStep.h"

#include "columns/ColumnLoading.h"
#include "columns/HoverPreview.h"
#include "columns/SlotHighlighting.h"
#include "core/CaptureState.h"
#include "core/ClipFormats.h"
#include "core/ClipboardAccess.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "core/TargetWindows.h"
#include "platform/DeviceIndependentBitmap.h"
#include "platform/FormatBlock.h"
#include "store/ClipFile.h"
#include "store/ClipThumbFile.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"
#include "support/CaptureWait.h"
#include "support/FailingFolderSync.h"
#ifndef _WIN32
#include "support/FileSizeLimit.h"
#endif
#include "support/PictureBytes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDirIterator>
#include <gtest/gtest.h>

namespace tc {
namespace {

using Formats = QList<std::pair<FormatId, QByteArray>>;

struct CaptureStepTest : ::testing::Test {
    // Marks the content present at the start as seen, as the start-up does, so that only copies
    // made in the test are taken.
    CaptureStepTest() { markClipboard(*f.app.platform.clipboard, f.app.formats); }

    void copy(const Formats& formats)
    {
        // The copy is made, then the capture is driven to its end, so that each test sees the
        // stored result.
        f.clipboard.copyFromOtherProgram(formats);
        test::captureToEnd(f.app);
    }
    // Text formats carry their terminating NUL.
    void copyText(const QByteArray& text) { copy({{kFormatText, text + '\0'}}); }
    FormatId named(const char* name) { return f.clipboard.registerFormat(name); }

    ClipContent clipFile(int slot)
    {
        return readClipFile(clipboardClipPaths(f.app.folders.clipboard, slot).clipFile).value();
    }
    QByteArray thumbFile(int slot) { return f.folder.read(QStringLiteral("Data/Clips/Clip%1.tmb").arg(slot)); }
    QString caption(int slot) { return f.app.edit.slot(ColumnKind::Clipboard, slot).caption; }

    test::AppFixture f;
};

// The 31 bytes include the NUL. The explicit size keeps it, as the literal holds a NUL.
TEST_F(CaptureStepTest, ATextCopyBecomesANamedClipWithEveryFormat)
{
    const FormatId html = named("text/html");
    const QByteArray text("  Hello world\r\nsecond line\tend\0", 31);
    copy({{kFormatText, text}, {html, "<b>Hello</b>"}});

    EXPECT_EQ(f.app.columns.lastClipSlot, 0);
    // The caption skips the leading blanks and stops at the line end.
    EXPECT_EQ(caption(0), "Hello world");
    const ClipContent clip = clipFile(0);
    ASSERT_EQ(clip.formats.size(), 2);
    EXPECT_EQ(clip.formats[0].id, kFormatText);
    EXPECT_EQ(clip.formats[0].data, text);
    EXPECT_EQ(clip.formats[1].name, "text/html");
    EXPECT_EQ(clip.formats[1].data, "<b>Hello</b>");
    // The thumb holds the body, with the tab turned into blanks and no NUL, then the caption
    // padded to 50 bytes.
    EXPECT_EQ(thumbFile(0), "  Hello world\r\nsecond line      end" + QByteArray("Hello world").leftJustified(50));
    EXPECT_TRUE(f.clipboard.isAvailable(f.app.formats.privateFormat)) << "the content is marked as seen";
    // The scratch file of the capture is removed once the clip is in its slot.
    EXPECT_FALSE(f.folder.exists("Data/Clips/Capture.tmp"));
}

TEST_F(CaptureStepTest, EveryCopyIsNewButSeenContentIsNeverTakenAgain)
{
    copyText("same");
    // A further run of the capture retakes nothing, because the content is marked as seen.
    test::captureToEnd(f.app);
    EXPECT_EQ(f.app.columns.lastClipSlot, 0);
    // A new copy of the same bytes is new content and gets the next slot.
    copyText("same");
    EXPECT_EQ(f.app.columns.lastClipSlot, 1);
    EXPECT_EQ(caption(1), "same");
}

TEST_F(CaptureStepTest, ContentPresentAtStartIsNotCaptured)
{
    test::AppFixture fresh;
    fresh.clipboard.copyFromOtherProgram({{kFormatText, QByteArray("before start", 13)}});
    markClipboard(*fresh.app.platform.clipboard, fresh.app.formats); // as the start-up does
    test::captureToEnd(fresh.app);
    // -1 means the column has no clip yet.
    EXPECT_EQ(fresh.app.columns.lastClipSlot, -1);
}

TEST_F(CaptureStepTest, WithCaptureOffNothingIsTakenNotEvenLater)
{
    // Content copied while capture is off is marked as seen, so turning capture back on does not
    // take it.
    f.app.capture.off = true;
    copyText("while off");
    f.app.capture.off = false;
    test::captureToEnd(f.app);
    EXPECT_EQ(f.app.columns.lastClipSlot, -1);
    EXPECT_FALSE(f.folder.exists("Data/Clips/Clip0.img"));
}

TEST_F(CaptureStepTest, NamesOfClipsWithoutText)
{
    const FormatId fileName = named("FileName");
    const FormatId custom = named("application/x-custom");
    const QImage picture = [] {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    struct Case {
        Formats formats;
        QString name;
        QByteArray bodyStart;
    };
    // Text made only of blanks counts as having no text. A file drop that is not a file list
    // counts as a file clip. A picture format makes a Graphic Clip, whose thumb starts with the
    // encoded picture and not with the usual message.
    const Case cases[] = {
        {{{kFormatText, "  \r\n \0"}}, "Program Specific Clip", "Unable to display this format."},
        {{{custom, "bytes"}}, "Program Specific Clip", "Unable to display this format."},
        {{{kFormatHdrop, "not a file list"}, {fileName, "x"}}, "File or Folder Clip", "Unable to display this format."},
        {{{kFormatDib, "dib"}, {named("image/png"), png}}, "Graphic Clip", "\xFF\xD8"},
    };
    int slot = 0;
    for (const Case& c : cases) {
        f.clipboard.copyFromOtherProgram(c.formats);
        test::captureToEnd(f.app);
        EXPECT_EQ(caption(slot), c.name);
        const QByteArray thumb = thumbFile(slot);
        EXPECT_TRUE(thumb.startsWith(c.bodyStart)) << c.name.toStdString();
        // The last 50 bytes of each thumb are the caption, padded with blanks.
        EXPECT_EQ(thumb.right(50), c.name.toUtf8().leftJustified(50));
        // Every copied format is stored, including the ones that cannot be shown.
        EXPECT_EQ(clipFile(slot).formats.size(), c.formats.size());
        ++slot;
    }
    EXPECT_TRUE(f.notice.shown.isEmpty());
}

TEST_F(CaptureStepTest, AFileClipGetsItsPathsAsText)
{
    const FormatId fileName = named("FileName");
    const QByteArray drop = QByteArray::fromHex("14000000000000000000000000000000"
                                                "01000000")
        + QByteArray::fromHex("2f00610000002f0062002f00630000000000");
    copy({{kFormatHdrop, drop}, {fileName, "/a\0"}});
    const ClipContent clip = clipFile(0);
    ASSERT_EQ(clip.formats.size(), 3);
    EXPECT_EQ(clip.formats[1].name, "FileName");
    EXPECT_EQ(clip.formats[2].id, kFormatText);
    // The stored clip gains a text format after the two copied ones: the drop's paths, separated
    // by CRLF and ended by a NUL. The caption is the first path.
    EXPECT_EQ(clip.formats[2].data, QByteArray("/a\r\n/b/c\0", 9));
    EXPECT_EQ(caption(0), "/a");
}

TEST_F(CaptureStepTest, FormatsThatAreNeverStoredAreLeftOut)
{
    // The four named formats are dropped. Plain text and text/plain are kept, in the order they
    // were copied.
    copy({{kFormatText, "kept\0"}, {named("Embed Source"), "x"}, {named("Object Descriptor"), "x"},
          {named("Link Source"), "x"}, {named("Native"), "x"}, {named("text/plain"), "kept too"}});
    const ClipContent clip = clipFile(0);
    ASSERT_EQ(clip.formats.size(), 2);
    EXPECT_EQ(clip.formats[1].name, "text/plain");
}

TEST_F(CaptureStepTest, SecretContentNeverReachesTheDisk)
{
    // Content whose hint says secret gets no clip. It is still marked as seen, so it is not taken
    // at a later tick.
    copy({{kFormatText, "hunter2-secret-password\0"}, {named("x-kde-passwordManagerHint"), "secret"}});
    EXPECT_EQ(f.app.columns.lastClipSlot, -1);
    EXPECT_TRUE(f.clipboard.isAvailable(f.app.formats.privateFormat));
    // Every file under the data folder is searched for the secret text.
    QDirIterator files(f.folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        file.open(QIODevice::ReadOnly);
        EXPECT_FALSE(file.readAll().contains("hunter2")) << file.fileName().toStdString();
    }
    // A hint with any other value is stored as usual.
    copy({{kFormatText, "not secret\0"}, {named("x-kde-passwordManagerHint"), "public"}});
    EXPECT_EQ(f.app.columns.lastClipSlot, 0);
}

TEST_F(CaptureStepTest, TheSecretHintIsReadInAnyCase)
{
    const struct {
        const char* target;
        QByteArray value;
        bool secret;
    } cases[] = {
        {"x-kde-passwordManagerHint", "secret", true},
        {"x-kde-passwordManagerHint", "SECRET", true},
        {"x-kde-passwordManagerHint", "Secret", true},
        {"x-kde-passwordManagerHint", " secret\n", true},
        {"x-kde-passwordManagerHint", QByteArray("secret\0", 7), true},
        {"X-KDE-PASSWORDMANAGERHINT", "secret", true},
        {"x-kde-passwordManagerHint", "public", false},
        {"x-kde-passwordManagerHint", "secrets", false},
        {"x-kde-passwordManagerHint", "not secret", false},
        {"x-kde-passwordManagerHint", "", false},
    };
    int clips = 0;
    int copies = 0;
    for (const auto& c : cases) {
        // Each payload carries its own number, so that every copy is new content.
        copy({{kFormatText, "payload " + QByteArray::number(++copies) + '\0'}, {named(c.target), c.value}});
        if (!c.secret)
            ++clips;
        // The expected slot is the count of stored copies less one. For example, after the six
        // secret cases it is still -1, and after "public" it is 0.
        EXPECT_EQ(f.app.columns.lastClipSlot, clips - 1) << c.target << " " << c.value.toStdString();
    }
}

TEST_F(CaptureStepTest, AnOwnerThatDoesNotAnswerLeavesNoClipAndCaptureGoesOn)
{
    copyText("first");
    // A failing read leaves no clip and no scratch file, and shows no warning. The content is
    // still marked as seen.
    f.clipboard.setReadFailure(true);
    copyText("never arrives");
    EXPECT_EQ(f.app.columns.lastClipSlot, 0);
    EXPECT_EQ(caption(0), "first");
    EXPECT_FALSE(f.folder.exists("Data/Clips/Clip1.img"));
    EXPECT_FALSE(f.folder.exists("Data/Clips/Capture.tmp"));
    EXPECT_TRUE(f.clipboard.isAvailable(f.app.formats.privateFormat));
    EXPECT_TRUE(f.notice.warned.isEmpty()) << "nothing the user could do about it";
    f.clipboard.setReadFailure(false);
    copyText("second");
    EXPECT_EQ(caption(1), "second");
}

TEST_F(CaptureStepTest, TheClipboardsChangeCapturesAtOnceAndWaitingContentFollowsInOrder)
{
    // The clipboard's change handler captures at once, without waiting for the timer's tick.
    f.clipboard.setChangeHandler([this] { captureOnChange(f.app); });
    f.clipboard.copyFromOtherProgram({{kFormatText, "first\0"}});
    EXPECT_TRUE(f.app.capture.running) << "captured without waiting for the tick";
    test::finishCapture(f.app);
    EXPECT_EQ(f.app.columns.lastClipSlot, 0);

    // Copied during a paste: nothing until the pause ends, then each in turn at the next step.
    ++f.app.capture.pauses;
    f.clipboard.copyFromOtherProgram({{kFormatText, "second\0"}});
    f.clipboard.queueFromOtherProgram({{kFormatText, "third\0"}});
    f.clipboard.queueFromOtherProgram({{kFormatText, "fourth\0"}});
    EXPECT_EQ(f.app.columns.lastClipSlot, 0);
    --f.app.capture.pauses;
    test::captureToEnd(f.app);
    ASSERT_EQ(f.app.columns.lastClipSlot, 3);
    // The range-for's init statement keeps the slot counter local to the loop.
    for (int slot = 0; const char* text : {"first", "second", "third", "fourth"})
        EXPECT_EQ(caption(slot++), text);
    EXPECT_FALSE(f.app.capture.running);
}

// The clip is written on the worker while the window's events run; content copied meanwhile
// waits for it and follows in order.
TEST_F(CaptureStepTest, ACopyMadeWhileTheWorkerWritesFollowsTheRunningCapture)
{
    f.clipboard.setChangeHandler([this] { captureOnChange(f.app); });
    f.clipboard.copyFromOtherProgram({{kFormatText, "first\0"}});
    ASSERT_TRUE(f.app.capture.running);
    // The second copy arrives while the first is still being written on the worker. Asking for a
    // capture then stores nothing yet, and the second clip follows once the first has finished.
    f.clipboard.queueFromOtherProgram({{kFormatText, "second\0"}});
    captureOnChange(f.app);
    EXPECT_EQ(f.app.columns.lastClipSlot, -1) << "the first is still on the worker";
    test::finishCapture(f.app);
    ASSERT_EQ(f.app.columns.lastClipSlot, 1);
    EXPECT_EQ(caption(0), "first");
    EXPECT_EQ(caption(1), "second");
}

// Something that must not meet a capture (a paste) holds a pause: a clip the worker finishes
// meanwhile takes its slot at the first step after it.
TEST_F(CaptureStepTest, AClipWrittenDuringAPauseTakesItsSlotAfterIt)
{
    f.clipboard.copyFromOtherProgram({{kFormatText, "paused\0"}});
    runCaptureStep(f.app);
    {
        // The pause is held for this scope. The worker can finish the clip, which then waits in
        // `storeAfterPause`, neither stored nor marked as seen.
        const CapturePause pause(f.app.capture);
        ASSERT_TRUE(test::runEventsUntil([this] { return bool(f.app.capture.storeAfterPause); }));
        EXPECT_EQ(f.app.columns.lastClipSlot, -1);
        EXPECT_FALSE(f.clipboard.isAvailable(f.app.formats.privateFormat));
    }
    // After the pause ends, the next steps take the waiting clip into slot 0 and mark the content
    // as seen.
    test::captureToEnd(f.app);
    ASSERT_EQ(f.app.columns.lastClipSlot, 0);
    EXPECT_EQ(caption(0), "paused");
    EXPECT_TRUE(f.clipboard.isAvailable(f.app.formats.privateFormat));
}

// A large format streams into the clip file on the worker while the window's events run; a
// capture asked for meanwhile (by the clipboard or the tick) does not start inside the running
// one.
TEST_F(CaptureStepTest, ALargeFormatIsStreamedWholeAndNoCaptureStartsInsideIt)
{
    // The text is 3 MiB plus 5 bytes. A changing letter every 4099 bytes from offset 100 makes a
    // missing or reordered chunk show, and the last byte is the NUL.
    QByteArray text(3 * 1024 * 1024 + 5, 'a');
    text.replace(0, 12, "Large text\r\n");
    for (qsizetype i = 100; i < text.size(); i += 4099)
        text[i] = char('b' + i % 20);
    text.back() = '\0';
    bool askedDuringCapture = false;
    // Queued, so that it runs among the events processed while the format streams. It records that
    // a capture was running and asks for another.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, &askedDuringCapture] {
            askedDuringCapture = f.app.capture.running;
            captureOnChange(f.app);
        },
        Qt::QueuedConnection);
    copy({{kFormatText, text}});

    EXPECT_TRUE(askedDuringCapture) << "the events ran while the format streamed";
    ASSERT_EQ(f.app.columns.lastClipSlot, 0) << "one clip";
    EXPECT_EQ(caption(0), "Large text");
    const ClipContent clip = clipFile(0);
    ASSERT_EQ(clip.formats.size(), 1);
    EXPECT_TRUE(clip.formats[0].data == text);
    // The thumb's body begins with the text's first 100 bytes.
    EXPECT_TRUE(thumbFile(0).startsWith("Large text\r\n" + text.mid(12, 88)));
    EXPECT_TRUE(f.clipboard.isAvailable(f.app.formats.privateFormat));
    EXPECT_TRUE(f.notice.warned.isEmpty() && f.notice.shown.isEmpty()) << "no capture's files taken by another";
}

TEST_F(CaptureStepTest, ContentLargerThanTheLimitIsNeitherReadNorStoredAndToldOnce)
{
    constexpr qint64 kMiB = 1024 * 1024;
    const FormatId html = named("text/html");
    const struct {
        QList<std::pair<FormatId, qint64>> announced;
        const char* size;
    } cases[] = {
        {{{kFormatText, 300 * kMiB}}, "(300 MB)"},
        {{{kFormatText, 200 * kMiB}, {html, 200 * kMiB}}, "(400 MB)"},
    };
    for (const auto& c : cases) {
        f.notice.warned.clear();
        f.clipboard.copyFromOtherProgram({{kFormatText, "small\0"}, {html, "<p>small</p>"}});
        for (const auto& [format, size] : c.announced)
            f.clipboard.setAnnouncedSize(format, size);
        test::captureToEnd(f.app);
        // Run twice, to show the warning is given once. The content is marked as seen, so it is
        // not read again.
        test::captureToEnd(f.app);
        EXPECT_EQ(f.app.columns.lastClipSlot, -1);
        EXPECT_FALSE(f.folder.exists("Data/Clips/Capture.tmp"));
        EXPECT_TRUE(f.clipboard.isAvailable(f.app.formats.privateFormat));
        ASSERT_EQ(f.notice.warned.size(), 1) << c.size;
        EXPECT_TRUE(f.notice.warned[0].text.contains(c.size)) << f.notice.warned[0].text.toStdString();
        EXPECT_TRUE(f.notice.warned[0].text.contains("larger than 256 MB"));
    }
    // A small copy afterwards is taken as usual.
    copyText("fits");
    EXPECT_EQ(caption(0), "fits");
}

// A picture is kept once, in the form its owner gave; its thumbnail is decoded at its size.
TEST_F(CaptureStepTest, APictureWithoutTextIsAGraphicClipInWhateverFormItCame)
{
    const struct {
        const char* format; // a MIME type, or nothing for a bitmap
        QByteArray bytes;
        QSize thumbnail;
    } cases[] = {
        {"image/png", test::pictureBytes(40, 20, Qt::red, "PNG"), {40, 20}},
        {"image/jpeg", test::pictureBytes(1216, 608, Qt::blue, "JPEG"), {304, 152}},
        {nullptr, dibFromImage(QImage::fromData(test::pictureBytes(20, 40, Qt::green, "PNG"))), {20, 40}},
    };
    int slot = 0;
    for (const auto& c : cases) {
        // A missing MIME type stands for the bitmap format, which is stored with an empty name.
        const FormatId format = c.format ? named(c.format) : kFormatDib;
        copy({{format, c.bytes}});
        EXPECT_EQ(caption(slot), "Graphic Clip") << slot;
        const ClipContent clip = clipFile(slot);
        ASSERT_EQ(clip.formats.size(), 1);
        EXPECT_EQ(clip.formats[0].name, c.format ? c.format : "");
        EXPECT_TRUE(clip.formats[0].data == c.bytes) << "the owner's bytes, once";
        const std::optional<QImage> thumbnail = thumbPicture(thumbFile(slot));
        ASSERT_TRUE(thumbnail) << slot;
        EXPECT_EQ(thumbnail->size(), c.thumbnail);
        EXPECT_EQ(f.app.edit.preview.pictureShown, true);
        ++slot;
    }
    EXPECT_TRUE(f.notice.warned.isEmpty());
}

// Content that the scratch folder of large formats could not hold on its way in is not the
// owner's failure: the user is told once, and it is taken when it can be kept.
TEST_F(CaptureStepTest, ContentThatCouldNotBeKeptOnItsWayInIsToldOnceAndTakenWhenItCan)
{
    // Content the scratch folder could not hold is warned about once, naming that folder. It is
    // left unmarked, so a later tick takes it when it can be kept.
    f.clipboard.setNotKept(true);
    copyText("large");
    test::captureToEnd(f.app);
    EXPECT_EQ(f.app.columns.lastClipSlot, -1);
    ASSERT_EQ(f.notice.warned.size(), 1) << "told once, not at every tick";
    EXPECT_TRUE(f.notice.warned[0].text.contains(FormatBlock::scratchFolder())) << f.notice.warned[0].text.toStdString();
    EXPECT_FALSE(f.clipboard.isAvailable(f.app.formats.privateFormat)) << "not marked as seen";

    f.clipboard.setNotKept(false);
    test::captureToEnd(f.app);
    EXPECT_EQ(caption(0), "large");
    EXPECT_TRUE(f.clipboard.isAvailable(f.app.formats.privateFormat));

    // With capture off there is nothing to keep: it is seen, as any content.
    f.app.capture.off = true;
    f.clipboard.setNotKept(true);
    copyText("while off");
    EXPECT_TRUE(f.clipboard.isAvailable(f.app.formats.privateFormat));
    EXPECT_EQ(f.notice.warned.size(), 1);
}

#ifndef _WIN32 // a full disk is made with a file size limit (setrlimit), which Windows does not have
// Content that does not fit on the disk is given up whole (no clip, no scratch file, the
// clips before it untouched), the user is told once, and the same content is taken at the
// first tick with room again. A picture's thumbnail and the name after it count as much as
// the clip file itself.
TEST(CaptureStepFullDisk, ContentThatDoesNotFitIsToldOnceAndTakenWhenThereIsRoom)
{
    struct Case {
        const char* what;
        QByteArray formatName; // none for text
        QByteArray data;
        QString name;
        qint64 sizeLimit; // bytes a file may have while the disk is full
    };
    // The text's clip file is far over 200 bytes. The 1000-byte limit lets the picture's clip file
    // fit but not its thumbnail.
    const Case cases[] = {
        {"text", {}, "first line\r\n" + QByteArray(3000, 't') + '\0', "first line", 200},
        // A small encoded picture: its clip file fits, its thumbnail does not.
        {"picture", "image/png", test::pictureBytes(120, 80, Qt::blue, "PNG"), "Graphic Clip", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::AppFixture f;
        markClipboard(*f.app.platform.clipboard, f.app.formats);
        // A first clip in slot 0, whose files must come through the failed capture unchanged.
        f.clipboard.copyFromOtherProgram({{kFormatText, QByteArray("old\0", 4)}});
        test::captureToEnd(f.app);
        const Formats formats{
            {c.formatName.isEmpty() ? kFormatText : f.clipboard.registerFormat(c.formatName), c.data}};
        const QByteArray oldClip = f.folder.read("Data/Clips/Clip0.img");
        const QByteArray oldThumb = f.folder.read("Data/Clips/Clip0.tmb");

        f.clipboard.copyFromOtherProgram(formats);
        {
            // The size limit holds only for this scope. Two runs show that the failure is warned
            // about once.
            test::FileSizeLimit limit(c.sizeLimit);
            test::captureToEnd(f.app);
            test::captureToEnd(f.app);
        }
        EXPECT_EQ(f.app.columns.lastClipSlot, 0);
        EXPECT_EQ(f.folder.read("Data/Clips/Clip0.img"), oldClip);
        EXPECT_EQ(f.folder.read("Data/Clips/Clip0.tmb"), oldThumb);
        // Only slot 0's two files are left: no scratch file and no half-written clip.
        EXPECT_EQ(QDir(f.folder.file("Data/Clips")).entryList(QDir::Files, QDir::Name),
                  (QStringList{"Clip0.img", "Clip0.tmb"}));
        ASSERT_EQ(f.notice.warned.size(), 1) << "told once, not at every tick";
        EXPECT_TRUE(f.notice.warned[0].text.contains("could not be saved"));
        EXPECT_FALSE(f.clipboard.isAvailable(f.app.formats.privateFormat)) << "not marked as seen";

        // With the limit gone, the same unmarked content is taken into slot 1.
        test::captureToEnd(f.app);
        EXPECT_EQ(f.app.columns.lastClipSlot, 1);
        EXPECT_EQ(f.app.edit.slot(ColumnKind::Clipboard, 1).caption, c.name);
        EXPECT_TRUE(f.clipboard.isAvailable(f.app.formats.privateFormat));

        // After a capture that succeeded, the next failure is told again.
        f.clipboard.copyFromOtherProgram(formats);
        {
            test::FileSizeLimit limit(c.sizeLimit);
            test::captureToEnd(f.app);
        }
        EXPECT_EQ(f.notice.warned.size(), 2);
    }
}
#endif

TEST_F(CaptureStepTest, LastOrderRollsOverAtThirtyAndRemindsOnceWhenFull)
{
    f.app.settings.reminderOff = 0;
    // Slots 0 to 28 fill without a reminder. The 30th copy fills the last slot and brings one
    // reminder and one sound.
    for (int i = 0; i < 29; ++i)
        copyText(QByteArray::number(i));
    EXPECT_EQ(f.dialogs.reminders, 0);
    EXPECT_EQ(f.shell.asteriskSounds, 0);
    copyText("29");
    EXPECT_EQ(f.dialogs.reminders, 1);
    EXPECT_EQ(f.shell.asteriskSounds, 1);
    EXPECT_EQ(caption(29), "29");
    // When the column is full, the oldest clip is dropped and the rest move up one slot. "30"
    // takes slot 29, and no second reminder comes.
    copyText("30");
    EXPECT_EQ(f.dialogs.reminders, 1);
    EXPECT_EQ(f.app.columns.lastClipSlot, 29);
    EXPECT_EQ(caption(0), "1");
    EXPECT_EQ(caption(29), "30");
    EXPECT_TRUE(thumbFile(0).startsWith("1"));
    EXPECT_TRUE(thumbFile(29).startsWith("30"));
}

TEST_F(CaptureStepTest, FirstOrderPutsTheNewestOnTopAndDropsTheOldest)
{
    // In newest-first order, a new clip goes to slot 0. Answering the reminder with "turn off"
    // stores the setting in the settings file.
    f.app.settings.latestFirst = 1;
    f.app.settings.reminderOff = 0;
    f.dialogs.reminderAnswer = ReminderChoice::TurnOffReminder;
    for (int i = 0; i < 31; ++i)
        copyText(QByteArray::number(i));
    EXPECT_EQ(f.dialogs.reminders, 1);
    EXPECT_EQ(f.app.settings.reminderOff, 1);
    EXPECT_EQ(SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini")).reminderOff, 1);
    EXPECT_EQ(f.app.columns.lastClipSlot, 29);
    // After 31 copies "0" has been dropped, "30" is at the top and "1" is at the bottom.
    EXPECT_EQ(caption(0), "30");
    EXPECT_EQ(caption(29), "1");
    EXPECT_TRUE(thumbFile(29).startsWith("1"));
    loadAllColumns(f.app); // what the window shows matches the files
    EXPECT_EQ(caption(0), "30");
    EXPECT_EQ(caption(29), "1");
}

// Every file of the capture in its place, but the column's folder cannot be made safe on the
// disk: the user is told just that, not that a clip could not be moved, and the clip counts as
// taken.
TEST_F(CaptureStepTest, AColumnThatCannotBeSyncedAfterACaptureIsToldAsSuch)
{
    {
        // Fails the second folder sync. The journal's folder syncs, and the column's folder does
        // not.
        const test::FailingFolderSync failing(1); // the journal's folder syncs, the column's not
        copyText("a");
    }
    ASSERT_EQ(f.notice.warned.size(), 1);
    const QString text = f.notice.warned[0].text;
    EXPECT_TRUE(text.contains("could not be made safe on the disk in " + QDir(f.app.folders.clipboard).path()))
        << text.toStdString();
    EXPECT_FALSE(text.contains("could not be moved")) << text.toStdString();
    // The clip still counts as taken and is marked as seen, so it is not stored twice.
    EXPECT_TRUE(f.clipboard.isAvailable(f.app.formats.privateFormat)) << "not taken twice";
    loadAllColumns(f.app);
    EXPECT_EQ(caption(0), "a");
}

// A slot whose files cannot be replaced (here a folder squats on a file's name): the capture
// stores nothing, no label claims the missing clip, the user is told once that the clip was
// not kept, the other clips keep their files and names in both orders, and the content, left
// unmarked, is taken once the slot can be had.
TEST_F(CaptureStepTest, AClipThatCannotMoveIntoItsSlotIsToldOnceAndTakenWhenItCan)
{
    // Each order runs in a fixture of its own.
    for (const qint16 latestFirst : {0, 1}) {
        SCOPED_TRACE(latestFirst ? "newest first" : "newest last");
        test::AppFixture g;
        markClipboard(*g.app.platform.clipboard, g.app.formats);
        g.app.settings.latestFirst = latestFirst;
        const auto copy = [&g](const QByteArray& text) {
            g.clipboard.copyFromOtherProgram({{kFormatText, text + '\0'}});
            test::captureToEnd(g.app);
        };
        copy("a");
        copy("b");
        // A folder takes the name of slot 2's thumb file. The third capture needs Clip2.tmb in
        // either order, as in newest-first order the older clips shift down into it.
        QDir().mkpath(g.folder.file("Data/Clips/Clip2.tmb"));
        copy("c");
        // An extra run shows that the failure is warned about once.
        test::captureToEnd(g.app);

        ASSERT_EQ(g.notice.warned.size(), 1) << "told once, not at every tick";
        EXPECT_TRUE(g.notice.warned[0].text.contains("Clip2.tmb could not be moved"))
            << g.notice.warned[0].text.toStdString();
        EXPECT_TRUE(g.notice.warned[0].text.contains("taken again"));
        EXPECT_TRUE(g.notice.shown.isEmpty());
        EXPECT_FALSE(g.clipboard.isAvailable(g.app.formats.privateFormat)) << "not marked as seen";
        // Only the two earlier clips remain, unchanged. Slot 2 has no caption and no clip file,
        // and no scratch or journal file is left.
        EXPECT_EQ(g.app.columns.lastClipSlot, 1);
        const QStringList expected = latestFirst ? QStringList{"b", "a"} : QStringList{"a", "b"};
        for (int slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(g.app.edit.slot(ColumnKind::Clipboard, slot).caption, expected[slot]);
            EXPECT_TRUE(g.folder.read(QStringLiteral("Data/Clips/Clip%1.tmb").arg(slot)).startsWith(expected[slot].toUtf8()));
            EXPECT_TRUE(g.folder.exists(QStringLiteral("Data/Clips/Clip%1.img").arg(slot)));
        }
        EXPECT_TRUE(g.app.edit.slot(ColumnKind::Clipboard, 2).caption.isEmpty());
        EXPECT_FALSE(g.folder.exists("Data/Clips/Clip2.img"));
        EXPECT_FALSE(g.folder.exists("Data/Clips/Capture.tmp"));
        EXPECT_FALSE(g.folder.exists("Data/Clips/CaptureThumb.tmp"));
        EXPECT_FALSE(g.folder.exists("Data/Moves.jnl"));

        // Once the folder is gone, the content left unmarked is taken into slot 2, or into slot 0
        // when the newest comes first.
        ASSERT_TRUE(QDir(g.folder.file("Data/Clips/Clip2.tmb")).removeRecursively());
        test::captureToEnd(g.app);
        EXPECT_EQ(g.app.columns.lastClipSlot, 2);
        EXPECT_EQ(g.app.edit.slot(ColumnKind::Clipboard, latestFirst ? 0 : 2).caption, "c");
        EXPECT_TRUE(g.clipboard.isAvailable(g.app.formats.privateFormat));
    }
}

TEST_F(CaptureStepTest, AHighlightedClipKeepsItsHighlightRecordWhenTheColumnShifts)
{
    f.app.settings.latestFirst = 1;
    copyText("a");
    copyText("b");
    // In newest-first order slot 1 holds "a". After "c" arrives, "a" moves to slot 2, and the
    // highlight record follows it.
    highlightSlot(f.app.edit, f.app.columns, ColumnKind::Clipboard, 1);
    copyText("c");
    EXPECT_EQ(f.app.columns.slotHighlight.slot, 2);
    EXPECT_FALSE(f.app.edit.slot(ColumnKind::Clipboard, 1).highlighted);
}

TEST_F(CaptureStepTest, ThePasteTargetIsTheLastForeignForegroundWindow)
{
    const WindowId editor = f.windows.addWindow("editor");
    // The second argument marks a window as one of the program's own, which is never taken as a
    // paste target here.
    const WindowId own = f.windows.addWindow("dialog of ours", true);
    const WindowId taskbar = f.windows.addWindow("panel");
    f.windows.setForeground(editor);
    test::captureToEnd(f.app);
    EXPECT_EQ(f.app.targets.pasteTarget, editor);
    f.windows.setForeground(own);
    test::captureToEnd(f.app);
    // A window in front at a tray click does not become the paste target. It is still recorded as
    // the last window in front.
    f.app.targets.foregroundAtTrayClick = taskbar;
    f.windows.setForeground(taskbar);
    test::captureToEnd(f.app);
    EXPECT_EQ(f.app.targets.pasteTarget, editor);
    EXPECT_EQ(f.app.targets.windowLastInFront, taskbar);
}

TEST_F(CaptureStepTest, TheSearchIsToldWhenAnotherProgramComesToTheFront)
{
    const WindowId own = f.windows.addWindow("dialog of ours", true);
    const WindowId editor = f.windows.addWindow("editor");
    int toldElsewhere = 0;
    f.app.features.userWentElsewhere = [&] { ++toldElsewhere; };
    f.windows.setForeground(own);
    test::captureToEnd(f.app);
    // Only a foreign window coming to the front tells the search that the user went elsewhere.
    EXPECT_EQ(toldElsewhere, 0) << "the program's own windows leave the search as it is";
    f.windows.setForeground(editor);
    test::captureToEnd(f.app);
    EXPECT_EQ(toldElsewhere, 1);
}

TEST_F(CaptureStepTest, TheWindowInFrontAtATrayClickBecomesAPasteTargetOnceAnotherCameUpBetween)
{
    // A tray that takes no focus leaves the user's program in front when it is clicked.
    const WindowId editor = f.windows.addWindow("editor");
    const WindowId browser = f.windows.addWindow("browser");
    f.windows.setForeground(editor);
    f.app.targets.foregroundAtTrayClick = editor;
    test::captureToEnd(f.app);
    // 0 means no paste target. The window in front at the tray click qualifies only once another
    // window has come to the front in between and it returns.
    EXPECT_EQ(f.app.targets.pasteTarget, 0u);
    f.windows.setForeground(browser);
    test::captureToEnd(f.app);
    f.windows.setForeground(editor);
    test::captureToEnd(f.app);
    EXPECT_EQ(f.app.targets.pasteTarget, editor);
}

} // namespace
} // namespace tc
