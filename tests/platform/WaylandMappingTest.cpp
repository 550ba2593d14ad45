/*
 * Tests the Wayland side's pure logic. It covers which backend is chosen from the globals the
 * compositor offers and what then starts, which MIME types of a selection are read, when a
 * selection counts as secret, and how MIME types map to clipboard formats in both directions.
 * received() builds selections the way the reader hands them over, one FormatBlock per type. One
 * test points XDG_CACHE_HOME at a folder where a file blocks the scratch directory, to show that a
 * content whose text would need a scratch file is refused whole.
 */
#include "platform/DeviceIndependentBitmap.h"
#include "platform/FileDropBlock.h"
#include "platform/wayland/BackendChoice.h"
#include "platform/wayland/MimeMapping.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tc {
namespace {

// A selection as the reader hands it over: each type with its block.
QList<ReceivedMime> received(const QList<std::pair<QByteArray, QByteArray>>& types)
{
    QList<ReceivedMime> content;
    for (const auto& [mime, bytes] : types) {
        auto block = std::make_shared<FormatBlock>();
        // append can fail, and that would spoil every later check, so it is checked here, where
        // the failure happens.
        EXPECT_TRUE(block->append(bytes));
        content.append({mime, block});
    }
    return content;
}

// The choice, then what the compositor gave of what was chosen: what it refused falls back to
// XWayland.
TEST(ChooseBackend, WaylandOnlyWhereTheCompositorLetsUsManageTheClipboard)
{
    // The fields are positional. As these names show, the first four are the seat, data control,
    // virtual keyboard and toplevels; a fifth true field lets the backend be chosen even when the
    // second is false.
    const WaylandGlobals everything{true, true, true, true};
    const WaylandGlobals noDataControl{true, false, true, true};
    const WaylandGlobals noSeat{false, true, true, true};
    const WaylandGlobals noToplevels{true, true, true, false};
    const WaylandGlobals noVirtualKeyboard{true, true, false, true};
    const WaylandGlobals extDataControlOnly{true, false, true, true, true};
    struct Case {
        bool display;
        std::optional<WaylandGlobals> offered;
        bool keysStarted;
        bool clipboardStarted;
        bool wayland;
        bool waylandKeys;
        bool notice;
        const char* noticeNames; // a word the notice must hold, when it has one
    };
    // Each row gives the display, the offered globals, whether the keyboard and the clipboard then
    // started, and the expected result. A clipboard that fails to start drops the Wayland
    // clipboard but keeps Wayland keys that did start. A refused keyboard drops only the Wayland
    // keys.
    const Case cases[] = {
        {false, std::nullopt, true, true, false, false, false, ""},
        {false, everything, true, true, false, false, false, ""},
        {true, std::nullopt, true, true, false, false, true, "could not connect"},
        {true, noDataControl, true, true, false, true, true, "data-control"},
        {true, noSeat, true, true, false, false, true, "data-control"},
        {true, everything, true, true, true, true, false, ""},
        {true, extDataControlOnly, true, true, true, true, false, ""},
        {true, noVirtualKeyboard, true, true, true, false, true, "Ctrl+V"},
        {true, noToplevels, true, true, true, true, true, "which window is active"},
        // The compositor refuses what it offered.
        {true, everything, false, true, true, false, true, "refused a virtual keyboard"},
        {true, noDataControl, false, true, false, false, true, "refused a virtual keyboard"},
        {true, everything, true, false, false, true, true, "could not connect"},
        {true, noVirtualKeyboard, true, false, false, false, true, "could not connect"},
        {true, noToplevels, false, false, false, false, true, "could not connect"},
    };
    for (const Case& c : cases) {
        const BackendChoice choice = settleBackend(chooseBackend(c.display, c.offered), c.keysStarted,
                                                   c.clipboardStarted);
        // noticeNames also serves as the label for the case when a check fails.
        const std::string at = std::string("case naming ") + c.noticeNames;
        EXPECT_EQ(choice.wayland, c.wayland) << at;
        EXPECT_EQ(choice.waylandKeys, c.waylandKeys) << at;
        EXPECT_EQ(!choice.notice.isEmpty(), c.notice) << at;
        // contains() with an empty string is always true, so cases without a notice only check
        // that the notice is empty.
        EXPECT_TRUE(choice.notice.contains(QLatin1String(c.noticeNames))) << at;
        // The notice has no leading or trailing whitespace.
        EXPECT_EQ(choice.notice, choice.notice.trimmed()) << at;
    }
}

TEST(MimeTypesToRead, OneTextOnePictureNoProtocolTargets)
{
    struct Case {
        QList<QByteArray> offered;
        QList<QByteArray> read;
    };
    // Only the best text form is read, and the aliases and protocol targets are dropped.
    // Duplicates collapse into one, the marker type is not read, and the secret hint is moved
    // ahead of everything else.
    const Case cases[] = {
        // An X11 program seen through XWayland: every text alias and the protocol targets.
        {{"TARGETS", "TIMESTAMP", "UTF8_STRING", "STRING", "TEXT", "text/plain", "text/plain;charset=utf-8"},
         {"text/plain;charset=utf-8"}},
        {{"text/html", "text/plain", "STRING"}, {"text/html", "text/plain"}},
        // A picture is read once, PNG where offered, beside the types that are not pictures.
        {{"image/bmp", "image/jpeg", "image/png", "x-special/x"}, {"image/png", "x-special/x"}},
        {{"image/bmp", "image/jpeg"}, {"image/bmp"}},
        // The hint before anything large is read: what it says decides whether that is read.
        {{"text/plain", kSecretHintFormat, kMarkerMime, "text/plain", kSecretHintFormat},
         {kSecretHintFormat, "text/plain"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mimeTypesToRead(c.offered), c.read) << c.offered.join(' ').constData();
}

TEST(IsSecret, OnlyTheSecretHint)
{
    // Only the hint's bytes decide: "secret" with a newline counts, another word does not, and the
    // same word in ordinary text does not either.
    EXPECT_TRUE(isSecret(received({{"text/plain", "pw"}, {kSecretHintFormat, "secret\n"}})));
    EXPECT_FALSE(isSecret(received({{"text/plain", "pw"}, {kSecretHintFormat, "public"}})));
    EXPECT_FALSE(isSecret(received({{"text/plain", "secret"}})));
}

TEST(MimeMapping, ContentComesBackAsItWasOffered)
{
    RegisteredFormats names;
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a00ff");
    const QByteArray html = "<b>x</b>";
    const std::optional<QList<HeldFormat>> held = formatsFromMime(received({{"text/plain;charset=utf-8", "h\xC3\xA9"},
                                                                           {"text/html", html},
                                                                           {"image/png", png},
                                                                           {"text/uri-list", "file:///tmp/a%20b\r\n"}}),
                                                                 names);
    ASSERT_TRUE(held);
    QList<FormatBytes> formats;
    for (const HeldFormat& format : *held)
        formats.append({format.format, format.block->bytes().value_or("unreadable")});

    // The UTF-8 text becomes format 1 with a NUL added, 4 bytes in all. A file URI list becomes
    // format 15, built as makeHdropBlock builds it, plus a FileName block holding the decoded path
    // with a NUL, 9 bytes. Other types keep their bytes under registered ids.
    const QList<FormatBytes> expected = {{1, QByteArray("h\xC3\xA9\0", 4)},
                                         {names.id("text/html"), html},
                                         {names.id("image/png"), png},
                                         {15, makeHdropBlock({"/tmp/a b"})},
                                         {names.id("FileName"), QByteArray("/tmp/a b\0", 9)}};
    ASSERT_EQ(formats.size(), expected.size());
    for (qsizetype i = 0; i < formats.size(); ++i) {
        EXPECT_EQ(formats[i].format, expected[i].format) << i;
        EXPECT_EQ(formats[i].bytes, expected[i].bytes) << i;
    }

    QHash<QByteArray, QByteArray> served;
    // The way back: each held format becomes the MIME blocks it is served as.
    for (const MimeBlock& block : mimeFromFormats(formats, names))
        served.insert(block.mime, block.bytes);
    // The single text format is served under every text alias, with its NUL removed.
    for (const char* text : {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"})
        EXPECT_EQ(served.value(text), "h\xC3\xA9") << text;
    EXPECT_EQ(served.value("text/html"), html);
    EXPECT_EQ(served.value("image/png"), png); // the original bytes, not a picture made again
    EXPECT_EQ(served.value("text/uri-list"), "file:///tmp/a%20b\r\n");
    // FileName is kept on the way in but never served back.
    EXPECT_FALSE(served.contains("FileName"));
}

TEST(MimeMapping, NothingIsKeptOfAContentWhoseTextCannotBeEnded)
{
    // No scratch file can be made: a file stands where their folder would be.
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    // A file named like the scratch folder, so the folder cannot be created.
    QFile blocker(cache.filePath("tamberclips"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // Saved so it can be restored once the test ends.
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    RegisteredFormats names;
    // A text that fills what a block holds in memory: its NUL would need a scratch file.
    const QByteArray text(FormatBlock::kInMemoryBytes, 'x');
    // With kInMemoryBytes of text, the added NUL would need a scratch file, which cannot be made,
    // so nothing is kept, not even the HTML. One byte less and the NUL still fits in memory.
    EXPECT_FALSE(formatsFromMime(received({{"text/html", "<p>"}, {"text/plain", text}}), names));
    EXPECT_TRUE(formatsFromMime(received({{"text/html", "<p>"}, {"text/plain", text.chopped(1)}}), names))
        << "one byte less fits in memory";
    qputenv("XDG_CACHE_HOME", savedCache);
}

TEST(MimeMapping, ABitmapIsServedAsPngBesideTheMarker)
{
    RegisteredFormats names;
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Format 8 holds a device-independent bitmap, which is served as image/png after the marker.
    // The marker keeps its bytes.
    const QList<MimeBlock> served = mimeFromFormats({{8, dibFromImage(picture)}, {names.id(kMarkerMime), "ok"}}, names);
    ASSERT_EQ(served.size(), 2);
    EXPECT_EQ(served[0].mime, kMarkerMime);
    EXPECT_EQ(served[0].bytes, "ok");
    EXPECT_EQ(served[1].mime, "image/png");
    // The decoded PNG is converted before comparing, because decoding can give another pixel
    // format.
    EXPECT_EQ(QImage::fromData(served[1].bytes).convertToFormat(QImage::Format_RGB32), picture);

    // A bitmap that cannot be read offers no picture at all.
    EXPECT_TRUE(mimeFromFormats({{8, "not a bitmap"}}, names).isEmpty());
}

} // namespace
} // namespace tc
