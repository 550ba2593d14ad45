/*
 * Tests ThumbMatcher against thumbMatches, the rule that decodes a companion file and matches
 * already lowered text. Each case is first checked against the decoding rule, and then the matcher
 * must give the same answer. A second test checks mayMatch, the look at the raw bytes that rules
 * files out before any decoding takes place.
 */
#include "store/ThumbMatcher.h"

#include "store/ClipThumbFile.h"
#include "store/ThumbSearch.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

// A companion file as the capture writes it: the body followed by the capture trailer for name.
QByteArray captured(const QByteArray& body, const QByteArray& name)
{
    return body + captureTrailer(name);
}

// A companion file as renamed, with a named trailer that carries the colour kWhite.
QByteArray named(const QByteArray& body, const QByteArray& name)
{
    return body + namedTrailer(name, qint32(kWhite));
}

// The look at the raw bytes passes over only files that the decoding rule rejects too: the
// matcher answers as thumbMatches does, in every case of case and of encoding.
TEST(ThumbMatcher, AnswersAsTheDecodingRuleDoes)
{
    struct Case {
        const char* what;
        QByteArray thumb;
        QString text; // as typed
        bool matches;
    };
    // The explicit length of 22 keeps the embedded zero bytes in the body instead of ending the
    // string at the first one.
    const QByteArray picture("\x89PNG\0\0 sunset \xff\xfe pixels", 22);
    // The 49- and 50-byte cases mark the trailer boundary. A file under 50 bytes holds nothing and
    // matches nothing, while a file of exactly 50 bytes is read as a trailer alone. A
    // 3000-character text, longer than the whole file, can never match.
    const Case cases[] = {
        {"ASCII in any case", captured("Meeting at NOON", "Meeting"), "meeting at Noon", true},
        {"ASCII absent", captured("Meeting at noon", "Meeting"), "zqxjv", false},
        {"punctuation and spaces as they are", captured("price (a+b)*[c]", "price"), "(A+B)*[c]", true},
        {"two spaces are not one", captured("Meeting at noon", "Meeting"), "at  noon", false},
        {"German capitals against small letters", captured("GRÖSSE ÄÖÜ", "x"), "größe", false},
        {"German in any case", captured("Die Größe", "x"), "GRÖßE", true},
        {"umlauts without ASCII", captured("Grüße ÄÖÜ", "x"), "äöü", true},
        {"umlauts absent", captured("Grüße aou", "x"), "äöü", false},
        {"Greek capitals by small letters", captured("ΑΛΦΑ ΒΗΤΑ", "x"), "βητα", true},
        {"Greek small letters by capitals", captured("αλφα βητα", "x"), "ΑΛΦΑ", true},
        {"Greek absent", captured("αλφα", "x"), "ωμεγα", false},
        {"the ohm sign lowers to omega", captured("10 \u2126", "x"), "ω", true},
        {"the Kelvin sign lowers to k", captured("300 \u212A", "x"), "300 k", true},
        {"the dotted capital I lowers to i and a dot", captured("\u0130stanbul", "x"), "i", true},
        {"... which is not the plain i of a word", captured("\u0130stanbul", "x"), "istanbul", false},
        {"a combining dot by the dotted capital I", captured("\u0130", "x"), "\u0307", true},
        {"a malformed byte before the text", captured("\xc3needle", "x"), "NEEDLE", true},
        {"a malformed byte is a replacement character", captured("a\xff b", "x"), "\uFFFD", true},
        {"no malformed byte, no replacement character", captured("a b", "x"), "\uFFFD", false},
        {"text beyond the file", captured("short", "short"), QString(3000, u'x'), false},
        {"a captured picture by its name", captured(picture, "Graphic Clip"), "GRAPHIC", true},
        {"a captured picture not by its thumbnail", captured(picture, "Graphic Clip"), "sunset", false},
        {"a program-specific clip not by its format list", captured("Rich Text", "Program Specific Clip"), "rich", false},
        {"a program-specific clip by its name", captured("Rich Text", "Program Specific Clip"), "specific", true},
        {"a renamed picture by the whole file, past its zero bytes", named(picture, "Holiday"), "Sunset", true},
        {"a file shorter than a trailer holds nothing", QByteArray(49, 'n'), "nnn", false},
        {"a file of just a trailer is its trailer", QByteArray(50, 'N'), "nnn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The decoding rule takes the text already lowered, while the matcher gets it as typed.
        // ASSERT stops a case whose expectation disagrees with the rule itself before the matcher
        // is judged.
        ASSERT_EQ(thumbMatches(c.thumb, c.text.toLower()), c.matches) << "the decoding rule itself";
        EXPECT_EQ(ThumbMatcher(c.text).matches(c.thumb), c.matches);
    }
}

// The look at the raw bytes is what spares the decoding: it rules out a file without the text.
TEST(ThumbMatcher, TheRawLookRulesOutFilesWithoutTheText)
{
    struct Case {
        QString text;
        QByteArray thumb;
        bool may;
    };
    // mayMatch may answer true on a partial sign, such as the ASCII prefix gr, and leave the
    // decision to decoding. A false answer must come only for bytes that cannot hold the text.
    const Case cases[] = {
        {"Needle", "a NEEDLE here", true},
        {"needle", "a needl here", false},
        {"Größe", "GR\xc3\x96\xc3\x9f" "E", true}, // "gr" found
        {"größe", "no such word", false},
        {"äöü", "\xc3\x84", true}, // 'Ä' lowers to the first character
        {"äöü", "aou", false},
        {"kiwi", "no such fruit", false},
        {"kiwi", "\xe2\x84\xaa", true}, // the Kelvin sign: decoded to see
    };
    // The message prints both the text and the bytes, since a case carries no label of its own.
    for (const Case& c : cases)
        EXPECT_EQ(ThumbMatcher(c.text).mayMatch(c.thumb), c.may) << c.text.toStdString() << " in " << c.thumb.toStdString();
}

} // namespace
} // namespace tc
