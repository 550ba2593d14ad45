#include "store/ClipThumbFile.h"
#include "support/LittleEndian.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using test::le32;
using test::TempFolder;

TEST(ClipThumbFile, TheFifteenHighlightColours)
{
    const qint32 colours[] = {0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFC0, 0xC0C0C0, 0x8080FF, 0x80FFFF, 0x80FF80,
                              0x808080, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFFC0, 0xFF8080, 0xFF0000};
    for (const qint32 colour : colours)
        EXPECT_TRUE(isHighlightColour(colour)) << std::hex << colour;
    for (const qint32 colour : {0x000000, 0xFFC0C0, 0x01FFFFFF, -1, 0x64636261 /* "abcd" */})
        EXPECT_FALSE(isHighlightColour(colour)) << std::hex << colour;
}

TEST(ClipThumbFile, TrailersAsCaptureAndTheEditDialogWriteThem)
{
    EXPECT_EQ(captureTrailer("Hello"), "Hello" + QByteArray(45, ' '));
    EXPECT_EQ(captureTrailer(QByteArray(60, 'x')), QByteArray(50, 'x'));
    EXPECT_EQ(namedTrailer("Notes", 0xC0C0FF), "Notes" + QByteArray(41, ' ') + le32(0xC0C0FF));
    EXPECT_EQ(namedTrailer("   ", 0), "Untitled" + QByteArray(38, ' ') + le32(0));
    EXPECT_EQ(namedTrailer("  two ends  ", 0).left(10), "two ends  ");
    EXPECT_EQ(namedTrailer(QByteArray(46, 'n'), 0).left(46), QByteArray(46, 'n'));
    EXPECT_EQ(namedTrailer(QByteArray(45, 'n') + "\xC3\xA9", 0).left(46), QByteArray(45, 'n') + ' ');
}

// A captured name runs on into the colour field, but only its first 46 bytes are read back as
// the name: they must not end inside a character (a CJK name would end in a replacement
// character after a restart).
TEST(ClipThumbFile, ACapturedNameIsReadBackWithoutHalfACharacter)
{
    const QByteArray sun = "\xE6\x97\xA5"; // three bytes
    struct Case {
        QByteArray name;
        QByteArray trailer; // as written
        QByteArray readBack;
    };
    const Case cases[] = {
        // 15 characters end at byte 45; the 16th would cross byte 46.
        {sun.repeated(20), sun.repeated(15) + QByteArray(5, ' '), sun.repeated(15)},
        {"xx" + sun.repeated(20), "xx" + sun.repeated(14) + QByteArray(6, ' '), "xx" + sun.repeated(14)},
        // The 46th byte ends a character: the colour field holds the next one as before.
        {"x" + sun.repeated(20), "x" + sun.repeated(16) + ' ', "x" + sun.repeated(15)},
        {QByteArray(48, 'w'), QByteArray(48, 'w') + "  ", QByteArray(46, 'w')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(captureTrailer(c.name), c.trailer) << c.name.toHex().constData();
        TempFolder dir;
        ASSERT_TRUE(writeClipThumbFile(dir.file("Clip0.tmb"), "body", captureTrailer(c.name)));
        EXPECT_EQ(readClipTrailer(dir.file("Clip0.tmb"))->name, c.readBack) << c.name.toHex().constData();
    }
    // A trailer written by an older capture, cut inside a character: the half is not shown.
    TempFolder dir;
    dir.write("Clip0.tmb", "body" + QByteArray("xx") + sun.repeated(16).chopped(2) + "  ");
    EXPECT_EQ(readClipTrailer(dir.file("Clip0.tmb"))->name, "xx" + sun.repeated(14));
}

TEST(ClipThumbFile, ReadTrailerAndBody)
{
    struct Case {
        const char* what;
        std::optional<QByteArray> bytes; // nothing: no file
        std::optional<ClipTrailer> trailer;
        std::optional<QByteArray> body;
    };
    const Case cases[] = {
        {"missing", std::nullopt, std::nullopt, std::nullopt},
        {"empty", QByteArray(), std::nullopt, std::nullopt},
        {"trailer only", namedTrailer("Name", 0xFF0000), std::nullopt, std::nullopt},
        {"one byte of body", "B" + namedTrailer(QByteArray(46, 'n'), 0xFF0000),
         ClipTrailer{QByteArray(46, 'n'), 0xFF0000}, QByteArray("B")},
        {"named", "body text" + namedTrailer("Name", 0xC0C0FF), ClipTrailer{"Name", 0xC0C0FF},
         QByteArray("body text")},
        // A captured name of 48 characters: its last characters stand in the colour field.
        {"captured", "body" + captureTrailer(QByteArray(48, 'w')), ClipTrailer{QByteArray(46, 'w'), 0x20207777},
         QByteArray("body")},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        if (c.bytes)
            dir.write("Clip0.tmb", *c.bytes);
        const std::optional<ClipTrailer> trailer = readClipTrailer(dir.file("Clip0.tmb"));
        ASSERT_EQ(trailer.has_value(), c.trailer.has_value()) << c.what;
        if (trailer) {
            EXPECT_EQ(trailer->name, c.trailer->name) << c.what;
            EXPECT_EQ(trailer->colour, c.trailer->colour) << c.what;
        }
        EXPECT_EQ(readClipBody(dir.file("Clip0.tmb")), c.body) << c.what;
    }
}

TEST(ClipThumbFile, WriteTrailerChangesOnlyTheLastFiftyBytes)
{
    TempFolder dir;
    const QByteArray body = "\xff\xd8 picture bytes";
    ASSERT_TRUE(writeClipThumbFile(dir.file("Thumb1.2"), body, captureTrailer("Graphic Clip")));
    EXPECT_EQ(dir.read("Thumb1.2"), body + captureTrailer("Graphic Clip"));
    ASSERT_TRUE(writeClipTrailer(dir.file("Thumb1.2"), "Logo", 0x80FF80));
    EXPECT_EQ(dir.read("Thumb1.2"), body + namedTrailer("Logo", 0x80FF80));
}

TEST(ClipThumbFile, WriteTrailerGivesAShortFileABodyFirst)
{
    const std::optional<QByteArray> stored[] = {std::nullopt, QByteArray(), QByteArray(30, 'x'), QByteArray(50, 'x')};
    for (const std::optional<QByteArray>& bytes : stored) {
        TempFolder dir;
        if (bytes)
            dir.write("4Pal3.tmb", *bytes);
        ASSERT_TRUE(writeClipTrailer(dir.file("4Pal3.tmb"), "", 0xFFFFFF));
        EXPECT_EQ(dir.read("4Pal3.tmb"), "No Clip" + namedTrailer("Untitled", 0xFFFFFF));
        EXPECT_EQ(readClipTrailer(dir.file("4Pal3.tmb"))->name, "Untitled");
    }
}

} // namespace
} // namespace tc
