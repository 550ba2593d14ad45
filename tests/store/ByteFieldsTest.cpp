#include "store/ByteFields.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(ByteFields, PadFieldCutsAtCharacterBoundariesAndPadsWithSpaces)
{
    struct Case {
        QByteArray text;
        qsizetype width;
        QByteArray expected;
    };
    const Case cases[] = {
        {"abc", 5, "abc  "},
        {"abcdef", 3, "abc"},
        {"", 2, "  "},
        {"a\xC3\xA9", 2, "a "},                 // é would be split
        {"a\xC3\xA9", 3, "a\xC3\xA9"},
        {"a\xE2\x82\xAC", 3, "a  "},            // € would be split after two of its three bytes
        {"a\xF0\x9F\x98\x80z", 4, "a   "},      // a four-byte character
        {"\x80\x80\x80\x80\x80\x80", 2, "\x80\x80"}, // not UTF-8: cut where asked
        {"\xE9t\xE9", 2, "\xE9t"},              // single-byte text of an old store
    };
    for (const Case& c : cases)
        EXPECT_EQ(padField(c.text, c.width), c.expected) << c.text.toHex().constData() << " width " << c.width;
}

TEST(ByteFields, ACharacterCutShortAtTheEndIsDropped)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"a\xC3\xA9", "a\xC3\xA9"},                   // whole
        {"a\xC3", "a"},                               // é without its second byte
        {"a\xE6\x97", "a"},                           // a CJK character without its last byte
        {"\xE6\x97\xA5\xE6", "\xE6\x97\xA5"},
        {"a\xF0\x9F\x98", "a"},                       // three of four bytes
        {"a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80"},
        {"\x80\x80\x80\x80", "\x80\x80\x80\x80"},     // not UTF-8: kept
        {"t\xA9", "t\xA9"},                           // a stray continuation byte: kept
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(withoutCutCharacter(text), expected) << text.toHex().constData();
}

TEST(ByteFields, RightTrimmedRemovesOnlyTrailingSpaces)
{
    EXPECT_EQ(rightTrimmed("ab  "), "ab");
    EXPECT_EQ(rightTrimmed("   "), "");
    EXPECT_EQ(rightTrimmed(" a\t"), " a\t");
}

TEST(ByteFields, LittleEndianFieldsAndReadsPastTheEnd)
{
    QByteArray bytes(6, '\0');
    putI16(bytes, 0, -2);
    putI32(bytes, 2, 0x01020304);
    EXPECT_EQ(bytes, QByteArray::fromHex("feff04030201"));
    EXPECT_EQ(getI16(bytes, 0), -2);
    EXPECT_EQ(getI32(bytes, 2), 0x01020304);
    // A field the buffer does not hold whole is a short read, not a zero.
    EXPECT_EQ(getI32(bytes, 3), std::nullopt);
    EXPECT_EQ(getI16(bytes, 5), std::nullopt);
    EXPECT_EQ(getI16(bytes, -1), std::nullopt);
    EXPECT_EQ(getI16(QByteArray(2, '\0'), 0), 0);
    putI32(bytes, 4, 7); // would run past the end: ignored
    EXPECT_EQ(bytes.size(), 6);
    EXPECT_EQ(i32Bytes(-1), QByteArray::fromHex("ffffffff"));
}

} // namespace
} // namespace tc
