/*
 * Exercises restoreAndPaste, which puts a stored clip file's formats back on the clipboard and
 * then types the paste keys into the paste target. It also exercises slotReleased, which does this
 * for a clicked column slot. Each test runs on an AppFixture with a simulated clipboard, window
 * list, key sender and data folder; the sender records the keys, the window and a copy of the
 * clipboard at each send. Restored clipboards end with the private marker format holding "ok".
 * Flags and settings on f.app choose which formats are kept, which keys are typed and whether a
 * click pastes at once.
 */
#include "paste/RestoreAndPaste.h"

#include "core/ClipFormats.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/OnTopState.h"
#include "core/PasteState.h"
#include "core/TargetWindows.h"
#include "paste/KeyNotation.h"
#include "paste/SlotClick.h"
#include "platform/DeviceIndependentBitmap.h"
#include "platform/KeySender.h"
#include "store/ClipFile.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"
#ifndef _WIN32
#include "support/FileSizeLimit.h"
#endif
#include "support/PictureBytes.h"

#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

namespace tc {
namespace {

using Content = SimClipboard::Content;

// Each test starts with one target window set as the paste target and with pasteNow on. A restore
// is therefore followed by the paste key unless a test changes that.
struct RestoreAndPasteTest : ::testing::Test {
    RestoreAndPasteTest()
    {
        target = f.windows.addWindow("editor");
        f.app.targets.pasteTarget = target;
        f.app.paste.flags.pasteNow = true;
    }

    // Writes the records as a clip file in the clipboard folder, and finish() completes the file
    // before restoreAndPaste reads it. Clip0.img is the file the clipboard-column click tests
    // below use for slot 0.
    QString writeClip(const QList<FormatRecord>& records, const QString& name = "Clip0.img")
    {
        const QString path = f.app.folders.clipboard + name;
        ClipFileWriter writer(path);
        for (const FormatRecord& r : records)
            writer.append(r);
        writer.finish();
        return path;
    }
    // Gives the id the simulated clipboard uses for a format name, so expectations match the ids
    // the restore registers rather than the ids stored in the file.
    FormatId id(const char* name) { return f.clipboard.registerFormat(name); }
    // Flattens the recorded sends into the key list of each, in order.
    QList<KeyStrokes> typed() const
    {
        QList<KeyStrokes> keys;
        for (const auto& send : f.keys.sends())
            keys << send.keys;
        return keys;
    }
    static KeyStrokes k(const char* notation) { return parseKeyNotation(QString::fromLatin1(notation)); }

    test::AppFixture f;
    WindowId target = 0;
};

TEST_F(RestoreAndPasteTest, EveryStoredFormatGoesBackThenThePasteKeyIsTyped)
{
    // The stored ids 0xC123 and 0xC555 are not reused: those formats come back under the ids their
    // names get, while the text format keeps its fixed id.
    const QString clip = writeClip({{kFormatText, {}, QByteArray("hello\0", 6)},
                                    {0xC123, "text/html", "<b>hello</b>"},
                                    {0xC555, "application/x-custom", "\x01\x02"}});
    restoreAndPaste(f.app, clip);
    const Content expected = {{kFormatText, QByteArray("hello\0", 6)},
                              {id("text/html"), "<b>hello</b>"},
                              {id("application/x-custom"), "\x01\x02"},
                              {f.app.formats.privateFormat, "ok"}};
    // The order follows the file, with the marker appended last.
    EXPECT_EQ(f.clipboard.content(), expected);
    ASSERT_EQ(f.keys.sends().size(), 1);
    EXPECT_EQ(f.keys.sends()[0].keys, k("^v"));
    EXPECT_EQ(f.keys.sends()[0].window, target);
    // The clipboard seen at the moment of the send already holds the whole clip, so the keys are
    // typed after the restore.
    EXPECT_EQ(f.keys.sends()[0].clipboard, expected);
    // The busy flag is cleared once the paste ends.
    EXPECT_FALSE(f.app.paste.flags.busy);
}

TEST_F(RestoreAndPasteTest, PasteKeysFollowTheModes)
{
    const QString clip = writeClip({{kFormatText, {}, QByteArray("x\0", 2)}});
    struct Case {
        bool pasteNow;
        int pasteMethod;
        int formFill;
        QList<KeyStrokes> keys;
    };
    // Paste method 1 types Shift+Insert instead of Ctrl+V. Without pasteNow nothing is typed
    // unless form fill is on. Form fill types Home, Shift+End, Backspace, the paste key and Tab as
    // five separate sends.
    const Case cases[] = {
        {true, 0, 0, {k("^v")}},
        {true, 1, 0, {k("+{INSERT}")}},
        {false, 0, 0, {}},
        {false, 0, 1, {k("{HOME}"), k("+{END}"), k("{BACKSPACE}"), k("^v"), k("{TAB}")}},
    };
    for (const Case& c : cases) {
        // Clearing the recorded sends keeps each case's keys apart.
        f.keys.clear();
        f.app.paste.flags.pasteNow = c.pasteNow;
        f.app.settings.pasteMethod = qint16(c.pasteMethod);
        f.app.paste.formFillMode = qint16(c.formFill);
        restoreAndPaste(f.app, clip);
        EXPECT_EQ(typed(), c.keys) << c.pasteNow << c.pasteMethod << c.formFill;
    }
    f.keys.clear();
    f.app.paste.formFillMode = 0;
    f.app.paste.flags.pasteNow = false;
    f.app.paste.flags.forcePasteKeys = true; // one-shot
    // forcePasteKeys types the paste key once even with pasteNow off, then no longer applies, so
    // the second call types nothing.
    restoreAndPaste(f.app, clip);
    restoreAndPaste(f.app, clip);
    EXPECT_EQ(typed(), QList<KeyStrokes>{k("^v")});
}

TEST_F(RestoreAndPasteTest, ThePasteKeyWaitsForTheTargetToReadTheClipboard)
{
    // Notes, for each send, how many waits for a read came before it.
    struct WaitNotingKeys final : KeySender {
        // start notes the count at creation, so waits() counts only the waits of this one restore.
        explicit WaitNotingKeys(const SimClipboard& clipboard)
            : clipboard(clipboard), start(clipboard.readWaitCount()) {}
        // Records how many waits came before each send.
        void send(const KeyStrokes&, bool) override { waitsBefore << waits(); }
        int waits() const { return clipboard.readWaitCount() - start; }
        const SimClipboard& clipboard;
        const int start;
        QList<int> waitsBefore;
    };
    const QString clip = writeClip({{kFormatText, {}, QByteArray("x\0", 2)}});
    struct Case {
        bool pasteNow;
        int formFill;
        QList<int> waitsBefore; // in form fill: HOME, +END, BACKSPACE, the paste key, TAB
    };
    // With the paste key alone there is no wait before it. In form fill the one wait falls between
    // the paste key and Tab, so Tab is typed only after the target has read the clipboard.
    const Case cases[] = {
        {true, 0, {0}},
        {false, 0, {}},
        {false, 1, {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        WaitNotingKeys keys(f.clipboard);
        // Swaps in the noting sender for one restore.
        f.app.platform.keys = &keys;
        f.app.paste.flags.pasteNow = c.pasteNow;
        f.app.paste.formFillMode = qint16(c.formFill);
        restoreAndPaste(f.app, clip);
        // Puts the fixture's sender back before the local sender goes out of scope at the end of
        // the loop body.
        f.app.platform.keys = &f.keys;
        EXPECT_EQ(keys.waitsBefore, c.waitsBefore) << c.pasteNow << c.formFill;
        // A restore that types anything waits exactly once for a read; one that types nothing
        // never waits.
        EXPECT_EQ(keys.waits(), c.waitsBefore.isEmpty() ? 0 : 1) << c.pasteNow << c.formFill;
    }
}

TEST_F(RestoreAndPasteTest, WithoutATargetTheClipIsOnTheClipboardAndNothingIsTyped)
{
    // With no paste target the clip is still restored.
    f.app.targets.pasteTarget = 0;
    restoreAndPaste(f.app, writeClip({{kFormatText, {}, QByteArray("y\0", 2)}}));
    EXPECT_EQ(f.clipboard.content().first().second, QByteArray("y\0", 2));
    EXPECT_TRUE(f.keys.sends().isEmpty());
    f.app.targets.pasteTarget = 0xDEAD; // a window that is gone
    restoreAndPaste(f.app, writeClip({{kFormatText, {}, QByteArray("y\0", 2)}}));
    // A target that is not in the window list also stops the typing.
    EXPECT_TRUE(f.keys.sends().isEmpty());
}

TEST_F(RestoreAndPasteTest, PlainTextPasteAndFileClipsRules)
{
    // Two text records, the file forms and HTML. With file clips off, only the last text and the
    // marker come back. With them on, every format comes back once.
    const QList<FormatRecord> fileClip = {{kFormatText, {}, QByteArray("before\0", 7)},
                                          {0xC001, "Shell IDList Array", "ids"},
                                          {kFormatHdrop, {}, "drop"},
                                          {kFormatText, {}, QByteArray("/a\r\n/b\0", 7)},
                                          {0xC002, "text/html", "<i>"}};
    const QString clip = writeClip(fileClip);
    // Lists the restored format ids in order.
    auto restoredIds = [&] {
        QList<FormatId> ids;
        for (const auto& [format, data] : f.clipboard.content())
            ids << format;
        return ids;
    };
    // A second text record replaces the first, as a clipboard keeps one block per format.
    const Content pathsOnly = {{kFormatText, QByteArray("/a\r\n/b\0", 7)}, {f.app.formats.privateFormat, "ok"}};
    // fileClips 0 drops the file forms, and here the HTML goes as well, leaving the path text.
    f.app.settings.fileClips = 0;
    restoreAndPaste(f.app, clip);
    EXPECT_EQ(f.clipboard.content(), pathsOnly);
    f.app.settings.fileClips = 1;
    restoreAndPaste(f.app, clip);
    // With file clips on, the text stays at the place of its first record, though its bytes are
    // those of the second.
    EXPECT_EQ(restoredIds(), (QList<FormatId>{kFormatText, id("Shell IDList Array"), kFormatHdrop,
                                              id("text/html"), f.app.formats.privateFormat}));
    // Plain-text paste keeps the text alone even with file clips on.
    f.app.paste.flags.plainTextPaste = true;
    restoreAndPaste(f.app, clip);
    EXPECT_EQ(f.clipboard.content(), pathsOnly);
}

TEST_F(RestoreAndPasteTest, WithFileClipsOffALinuxFileCopyPastesAsItsTextAlone)
{
    const QByteArray uris = "file:///tmp/a%20b\r\nfile:///tmp/c\r\n";
    const QByteArray text("/tmp/a b\r\n/tmp/c\0", 17);
    // As the capture keeps a file manager's copy, with the forms of the other file managers.
    const QList<FormatRecord> fileCopy = {
        {0xC001, "x-special/gnome-copied-files", "copy\nfile:///tmp/a%20b\nfile:///tmp/c"},
        {kFormatHdrop, {}, "drop"},
        {0xC002, "FileName", QByteArray("/tmp/a b\0", 9)},
        {kFormatText, {}, text},
        {0xC003, "x-special/MATE-copied-files", "copy\nfile:///tmp/c"},
        {0xC004, "application/x-kde-cutselection", "0"},
        {0xC005, "application/x-kde4-urilist", uris},
        {0xC006, "text/uri-list", uris},
        {0xC007, "text/html", "<a>"},
    };
    const QString clip = writeClip(fileCopy);
    f.app.settings.fileClips = 0;
    restoreAndPaste(f.app, clip);
    // With file clips off every file-manager form goes, while the file names' text and the HTML
    // stay.
    EXPECT_EQ(f.clipboard.content(), (Content{{kFormatText, text}, {id("text/html"), "<a>"}, {f.app.formats.privateFormat, "ok"}}));

    f.app.settings.fileClips = 1;
    restoreAndPaste(f.app, clip);
    // With file clips on, each of the nine records comes back, plus the marker.
    EXPECT_EQ(f.clipboard.content().size(), fileCopy.size() + 1);

    // A list of web addresses names no files: it stays.
    f.app.settings.fileClips = 0;
    const QByteArray link = "https://example.org/a\r\n";
    restoreAndPaste(f.app, writeClip({{0xC006, "text/uri-list", link}, {kFormatText, {}, QByteArray("x\0", 2)}}));
    // The text/uri-list is kept and stays first, as in the file.
    EXPECT_EQ(f.clipboard.content(),
              (Content{{id("text/uri-list"), link}, {kFormatText, QByteArray("x\0", 2)}, {f.app.formats.privateFormat, "ok"}}));
}

TEST_F(RestoreAndPasteTest, APictureLeavesAJpegCopyAndGainsAnHtmlFragment)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QByteArray dib = dibFromImage(picture);
    // With the counter at 100 the copy is still named OL1.jpg, and the counter is stored as 1 both
    // in settings and in ClipZarn.ini.
    f.app.settings.pictureCounter = 100;
    restoreAndPaste(f.app, writeClip({{kFormatDib, {}, dib}}));
    EXPECT_EQ(f.app.settings.pictureCounter, 1);
    EXPECT_EQ(SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini")).pictureCounter, 1);
    // The copy starts with the JPEG start-of-image bytes FF D8.
    EXPECT_TRUE(f.folder.read("Data/OL1.jpg").startsWith("\xFF\xD8"));
    const Content content = f.clipboard.content();
    // There are three forms: the bitmap, the added HTML fragment and the marker.
    ASSERT_EQ(content.size(), 3);
    EXPECT_EQ(content[1].first, f.app.formats.htmlFormat);
    const QByteArray html = content[1].second;
    // Three slashes before a drive letter too.
    const QString copy = f.folder.file("Data/OL1.jpg");
    const QByteArray address = "file://" + QByteArray(copy.startsWith('/') ? "" : "/") + copy.toUtf8();
    EXPECT_TRUE(html.contains("<IMG Height=10 src=\"" + address + "\" width=20>")) << html.toStdString();
    // The same fragment is also written as Data/Temp.htm in its file form.
    EXPECT_TRUE(f.folder.read("Data/Temp.htm").startsWith("<HTML><HEAD></HEAD><BODY>\r\n<IMG Height=10"));

    // A clip that brings its own HTML keeps it and gets no other.
    restoreAndPaste(f.app, writeClip({{kFormatDib, {}, dib}, {0xC010, "HTML Format", "mine"}}));
    // There are still three forms: the bitmap, the clip's own "HTML Format" with its bytes, and
    // the marker. The picture counter still advances to 2.
    EXPECT_EQ(f.clipboard.content().size(), 3);
    EXPECT_EQ(f.clipboard.content()[1].second, "mine");
    EXPECT_EQ(f.app.settings.pictureCounter, 2);
}

// A picture kept only as its owner's encoded bytes pastes those bytes unchanged and gains its
// bitmap form after them, and the picture copy and HTML form as a bitmap clip does.
TEST_F(RestoreAndPasteTest, AnEncodedPictureGainsItsBitmapFormOnPaste)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QByteArray png = test::pictureBytes(20, 10, Qt::blue, "PNG");
    const QByteArray dib = dibFromImage(picture);
    const FormatId pngId = id("image/png");
    // Each case gives the stored records and the formats expected before the HTML form and the
    // marker.
    const struct {
        const char* what;
        QList<FormatRecord> records;
        QList<FormatId> restored; // before the HTML form and the marker
    } cases[] = {
        {"encoded only", {{0xC001, "image/png", png}}, {pngId, kFormatDib}},
        {"both, as older clips", {{kFormatDib, {}, dib}, {0xC001, "image/png", png}}, {kFormatDib, pngId}},
        {"unreadable encoded", {{0xC001, "image/png", "not a picture"}}, {pngId}},
    };
    for (const auto& c : cases) {
        // Removing the previous copy and zeroing the counter make OL1.jpg's existence reflect only
        // the current case.
        QFile::remove(f.folder.file("Data/OL1.jpg"));
        f.app.settings.pictureCounter = 0;
        restoreAndPaste(f.app, writeClip(c.records));
        const Content content = f.clipboard.content();
        const bool readable = c.restored.contains(kFormatDib);
        // A readable picture adds the HTML form and the marker after the restored forms; an
        // unreadable one adds the marker alone.
        ASSERT_EQ(content.size(), c.restored.size() + (readable ? 2 : 1)) << c.what;
        for (qsizetype i = 0; i < c.restored.size(); ++i)
            EXPECT_EQ(content[i].first, c.restored[i]) << c.what << " " << i;
        for (const auto& [format, bytes] : content) {
            // The PNG bytes go back exactly as stored, and any bitmap form decodes to the original
            // picture.
            if (format == pngId)
                EXPECT_TRUE(bytes == c.records.back().data) << c.what << ": the owner's bytes";
            if (format == kFormatDib)
                EXPECT_EQ(imageFromDib(bytes), picture) << c.what;
        }
        // The JPEG copy exists only when the encoded bytes could be read.
        EXPECT_EQ(f.folder.exists("Data/OL1.jpg"), readable) << c.what;
        // The HTML form sits right after the restored forms.
        if (readable)
            EXPECT_TRUE(content[c.restored.size()].second.contains("Height=10 src=\"file://")) << c.what;
    }
}

#ifndef _WIN32 // a full disk is made with a file size limit (setrlimit), which Windows does not have
TEST_F(RestoreAndPasteTest, APictureCopyThatDoesNotFitIsTold)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString clip = writeClip({{kFormatDib, {}, dibFromImage(picture)}});
    {
        // The limit is scoped to this block, so the checks after it are not affected.
        test::FileSizeLimit limit(1000); // the settings fit, the picture does not
        restoreAndPaste(f.app, clip);
    }
    // There is one warning, and it names the copy's path.
    ASSERT_EQ(f.notice.warned.size(), 1);
    EXPECT_TRUE(f.notice.warned[0].text.contains(f.folder.file("Data/OL1.jpg")));
    EXPECT_EQ(f.clipboard.content().size(), 3) << "the clip itself is pasted all the same";
}
#endif

TEST_F(RestoreAndPasteTest, ATextOnlyClipPastesAsPlainText)
{
    // A palette clip name, where writeTextOnlyClipFile stores text alone.
    const QString path = f.app.folders.clipboard + "0Pal3.img";
    writeTextOnlyClipFile(path, "edited text");
    restoreAndPaste(f.app, path);
    // The text clip is still pasted, with one send.
    EXPECT_EQ(f.keys.sends().size(), 1);
    // Only the text, as the clipboard's text writer puts it, and the marker.
    EXPECT_EQ(f.clipboard.content(),
              (Content{{kFormatText, QByteArray("edited text\0", 12)}, {f.app.formats.privateFormat, "ok"}}));
}

TEST_F(RestoreAndPasteTest, SlotClicksPasteDirectlyOrOnlyRestoreAsModeAndAltSay)
{
    // The clicks below read this file through slot 0 of the clipboard column.
    writeClip({{kFormatText, {}, QByteArray("clip\0", 5)}});
    f.app.columns.lastClipSlot = 0;
    struct Case {
        int indirect;
        Qt::KeyboardModifiers modifiers;
        bool typed;
    };
    // With indirectPaste 0 a plain click pastes and Alt alone only restores; with 1 the roles
    // swap. Alt together with Shift acts like no modifier.
    const Case cases[] = {
        {0, Qt::NoModifier, true},
        {0, Qt::AltModifier, false},
        {0, Qt::AltModifier | Qt::ShiftModifier, true}, // only Alt alone inverts
        {1, Qt::NoModifier, false},
        {1, Qt::AltModifier, true},
    };
    for (const Case& c : cases) {
        f.keys.clear();
        f.app.settings.indirectPaste = qint16(c.indirect);
        slotReleased(f.app, ColumnKind::Clipboard, 0, SlotButton::Left, c.modifiers);
        EXPECT_EQ(!f.keys.sends().isEmpty(), c.typed) << c.indirect << int(c.modifiers);
    }
}

// With indirect paste an Alt+click pastes once Alt is up; a later Alt+click during the wait
// takes its place, so only the last one pastes.
TEST_F(RestoreAndPasteTest, AnAltClickWaitsForAltsReleaseAndOnlyTheLastOnePastes)
{
    writeClip({{kFormatText, {}, QByteArray("first\0", 6)}}, "Clip0.img");
    writeClip({{kFormatText, {}, QByteArray("second\0", 7)}}, "Clip1.img");
    f.app.columns.lastClipSlot = 1;
    f.app.settings.indirectPaste = 1;
    // Gives the text of the last send's first clipboard format, or empty bytes when nothing was
    // sent.
    const auto pasted = [&] { return f.keys.sends().isEmpty() ? QByteArray() : f.keys.sends().last().clipboard[0].second; };

    // Alt reads as held for three queries, so the click asks four times before it pastes.
    f.windows.holdModifiers(Qt::AltModifier, 3);
    slotReleased(f.app, ColumnKind::Clipboard, 0, SlotButton::Left, Qt::AltModifier);
    EXPECT_EQ(f.windows.modifierQueries(), 4) << "asked until Alt was up";
    ASSERT_EQ(f.keys.sends().size(), 1);
    EXPECT_EQ(pasted(), QByteArray("first\0", 6));
    EXPECT_FALSE(f.app.paste.flags.altWait);

    // The second click comes while the first waits; Alt goes up during the second's wait.
    f.keys.clear();
    // Alt is held with no count, so the first click keeps waiting. The timer's callback runs
    // during that wait, sets two more held queries and clicks slot 1.
    f.windows.holdModifiers(Qt::AltModifier);
    bool secondDone = false;
    QTimer::singleShot(0, [&] {
        f.windows.holdModifiers(Qt::AltModifier, 2);
        slotReleased(f.app, ColumnKind::Clipboard, 1, SlotButton::Left, Qt::AltModifier);
        secondDone = true;
    });
    slotReleased(f.app, ColumnKind::Clipboard, 0, SlotButton::Left, Qt::AltModifier);
    // The second click completed inside the first click's wait.
    EXPECT_TRUE(secondDone);
    ASSERT_EQ(f.keys.sends().size(), 1) << "the earlier click gave way";
    EXPECT_EQ(pasted(), QByteArray("second\0", 7));
    // All Alt-wait bookkeeping is back to zero once the last click pastes.
    EXPECT_FALSE(f.app.paste.flags.altWait);
    EXPECT_EQ(f.app.paste.flags.altWaitCount, 0);
    EXPECT_EQ(f.app.paste.flags.altWaitLatest, 0);

    // Without Alt held the click does not wait at all.
    f.keys.clear();
    const int asked = f.windows.modifierQueries();
    f.windows.holdModifiers(Qt::NoModifier);
    slotReleased(f.app, ColumnKind::Clipboard, 0, SlotButton::Left, Qt::AltModifier);
    // One query finds Alt up, and the click pastes at once.
    EXPECT_EQ(f.windows.modifierQueries(), asked + 1);
    EXPECT_EQ(pasted(), QByteArray("first\0", 6));
}

TEST_F(RestoreAndPasteTest, ClicksOnEmptyOrMissingSlotsDoNothing)
{
    f.app.columns.lastClipSlot = 0; // slot 0 claims a clip whose file is gone
    // A click that finds no clip returns false.
    EXPECT_FALSE(slotReleased(f.app, ColumnKind::Clipboard, 0, SlotButton::Left, Qt::NoModifier));
    // Palette slot 4 was never written, so it is empty.
    EXPECT_FALSE(slotReleased(f.app, ColumnKind::Palette, 4, SlotButton::Left, Qt::NoModifier));
    // A failed click creates no clip file.
    EXPECT_FALSE(f.folder.exists("Data/Clips/Clip0.img"));
    EXPECT_TRUE(f.keys.sends().isEmpty());
}

TEST_F(RestoreAndPasteTest, AutoMinimizeAfterAPasteButNotInFormFillNorWhileAColumnFloats)
{
    writeClip({{kFormatText, {}, QByteArray("clip\0", 5)}}, "4Pal2.img");
    // The caption marks palette slot 2 as filled.
    f.app.edit.slot(ColumnKind::Palette4, 2).caption = "clip";
    f.app.settings.autoMinimize = 1;
    // Here the result is true when the paste is followed by auto-minimize.
    EXPECT_TRUE(slotReleased(f.app, ColumnKind::Palette4, 2, SlotButton::Left, Qt::NoModifier));
    f.app.onTop.column = 4;
    // While column 4 floats on top the paste still happens, but the result is false.
    EXPECT_FALSE(slotReleased(f.app, ColumnKind::Palette4, 2, SlotButton::Left, Qt::NoModifier));
    EXPECT_EQ(f.keys.sends().size(), 2); // it pasted all the same
    f.app.onTop.column = 0;
    f.app.paste.formFillMode = 1;
    // Form fill mode also gives false.
    EXPECT_FALSE(slotReleased(f.app, ColumnKind::Palette4, 2, SlotButton::Left, Qt::NoModifier));
}

} // namespace
} // namespace tc
