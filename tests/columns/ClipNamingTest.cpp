/*
 * Tests the helpers that turn a clip's text into what a slot shows. makeDisplayText cleans a raw
 * block and nameFromText takes a blank-padded name of kClipNameSize bytes from it.
 * isProgramSpecificName recognises the name given when no text line exists, cutAtCharBoundary
 * shortens bytes without splitting a UTF-8 character, and wrappable puts blanks between
 * characters.
 */
#include "columns/ClipNaming.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// Pads a name with blanks to kClipNameSize bytes, as nameFromText stores it.
QByteArray padded(const QByteArray& name)
{
    return name.leftJustified(kClipNameSize, ' ');
}

TEST(MakeDisplayText, CleansControlCharacters)
{
    // A NUL ends the text, CR and LF stay, other control bytes are dropped, and a tab becomes six
    // blanks.
    const struct {
        QByteArray block;
        QByteArray display;
    } cases[] = {
        {QByteArray("abc\0def", 7), "abc"},
        {"line 1\r\nline 2\n", "line 1\r\nline 2\n"},
        {"form\ffeed\x01\x1f", "formfeed"},
        {"a\tb", "a      b"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(makeDisplayText(c.block), c.display) << c.block.toHex().constData();
}

TEST(MakeDisplayText, KeepsAtMostThousandBytesBeforeWideningTabs)
{
    // The 1000-byte cap applies before tabs widen: 1200 tabs become 1000 tabs, then 6000 blanks.
    EXPECT_EQ(makeDisplayText(QByteArray(1200, 'a')), QByteArray(1000, 'a'));
    EXPECT_EQ(makeDisplayText(QByteArray(1200, '\t')), QByteArray(6000, ' '));
    // "é" is two bytes: the 1000th byte would cut it in half.
    EXPECT_EQ(makeDisplayText(QByteArray(999, 'a') + "\xC3\xA9" + "b"), QByteArray(999, 'a'));
}

TEST(NameFromText, TakesTheFirstLineBlankFilledToFiftyBytes)
{
    // The name is the first line that is not blank, with its leading blanks removed and DEL kept,
    // cut to 50 bytes and padded. Text with no such line gives kProgramSpecificClip. A three-byte
    // character after 48 bytes would end at byte 51 and is dropped, but after 47 bytes it ends
    // exactly at 50 and stays.
    const struct {
        QByteArray display;
        QByteArray name;
    } cases[] = {
        {"  Hello world\r\nsecond line", padded("Hello world")},
        {QByteArray(80, 'x'), QByteArray(50, 'x')},
        {makeDisplayText("a\tb"), padded("a      b")},
        {"\r\n\r\n  first\x7f", padded("first\x7f")},
        {"", padded(kProgramSpecificClip)},
        {"   \r\n \r\n  ", padded(kProgramSpecificClip)},
        // Never cut inside a UTF-8 character: the two-byte "é" would end at byte 51.
        {QByteArray(49, 'a') + "\xC3\xA9", padded(QByteArray(49, 'a'))},
        {QByteArray(48, 'a') + "\xE2\x82\xAC", padded(QByteArray(48, 'a'))},
        {QByteArray(47, 'a') + "\xE2\x82\xAC", QByteArray(47, 'a') + "\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        const QByteArray name = nameFromText(c.display);
        EXPECT_EQ(name, c.name) << c.display.toHex().constData();
        // Every result is exactly kClipNameSize bytes long.
        EXPECT_EQ(name.size(), kClipNameSize);
    }
}

TEST(IsProgramSpecificName, RecognisesTheStandInPaddedOrNot)
{
    // Both the padded result of blank text and the bare constant are recognised, and names taken
    // from real text are not.
    EXPECT_TRUE(isProgramSpecificName(nameFromText("  ")));
    EXPECT_TRUE(isProgramSpecificName(kProgramSpecificClip));
    EXPECT_FALSE(isProgramSpecificName(nameFromText("Program Specific Clips")));
    EXPECT_FALSE(isProgramSpecificName(nameFromText("Hello")));
}

TEST(CutAtCharBoundary, StepsBackOverAWholeCharacterOnly)
{
    const QByteArray emoji = "\xF0\x9F\x98\x80"; // four bytes
    // The emoji takes bytes 2 to 5, so any limit from 2 to 5 cuts back to "ab", and 6 keeps it
    // whole. A lead byte without its continuation bytes, and stray continuation bytes, are cut
    // like plain bytes.
    const struct {
        QByteArray text;
        qsizetype max;
        QByteArray cut;
    } cases[] = {
        {"ab" + emoji, 2, "ab"},
        {"ab" + emoji, 3, "ab"},
        {"ab" + emoji, 5, "ab"},
        {"ab" + emoji, 6, "ab" + emoji},
        {"ab" + emoji + "c", 6, "ab" + emoji},
        // Bytes that are not UTF-8 are cut like plain bytes.
        {"ab\x80\x80\x80\x80\x80", 4, "ab\x80\x80"},
        {"\xE9t\xE9", 1, "\xE9"},
        {"abc", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutAtCharBoundary(c.text, c.max), c.cut) << c.text.toHex().constData() << " " << c.max;
}

TEST(Wrappable, PutsABlankBetweenCharacters)
{
    // Blanks go between characters, not between UTF-16 units, so an emoji, which is two units in a
    // QString, stays whole.
    EXPECT_EQ(wrappable("abc"), "a b c");
    EXPECT_EQ(wrappable("x"), "x");
    EXPECT_EQ(wrappable(""), "");
    EXPECT_EQ(wrappable(QString::fromUtf8("a\xF0\x9F\x98\x80" "b")), QString::fromUtf8("a \xF0\x9F\x98\x80 b"));
}

} // namespace
} // namespace tc
