/*
 * Tests the library search: which companion-file contents a text matches, and which files
 * readThumbForSearch admits by size and kind. It also tests how listLibraryFolder reads a library
 * folder's names in one listing, and in what order ThumbSearch goes through libraries, groups and
 * slots and resumes. ThumbSearch is driven by calling lookUntil with a deadline until its state
 * leaves Looking. On Found, place() gives the library, group and slot, and a new search started
 * after that place finds the next match. The ThumbSearchOrder fixture writes clip and companion
 * files under a temporary data folder through the store's own path helpers.
 */
#include "store/ThumbSearch.h"

#include "store/ClipThumbFile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>


namespace tc {
namespace {

using test::TempFolder;

// A companion file as the capture writes it: the body, then the name blank-filled to 50 bytes.
QByteArray captured(const QByteArray& body, const QByteArray& name)
{
    return body + captureTrailer(name);
}

// As the edit dialog writes it: the name blank-filled to 46 bytes, then the colour.
QByteArray named(const QByteArray& body, const QByteArray& name, qint32 colour = qint32(kWhite))
{
    return body + namedTrailer(name, colour);
}

// Both the decoding rule and the matcher that looks at the raw bytes first give the answer.
TEST(ThumbSearch, WhatAClipIsMatchedBy)
{
    struct Case {
        const char* what;
        QByteArray thumb;
        QString text; // as typed
        bool matches;
    };
    // A literal with no zero bytes, so the plain string constructor keeps all of it.
    const QByteArray picture = "\x89PNG sunset pixels";
    // A captured picture or program-specific clip is found only by its trailer name, and a renamed
    // clip by its whole file. A text clip is found by its text. Case is ignored, but spaces, dots
    // and other punctuation are taken literally.
    const Case cases[] = {
        {"a captured picture by its name", captured(picture, "Graphic Clip"), "graphic", true},
        {"a captured picture not by its thumbnail", captured(picture, "Graphic Clip"), "sunset", false},
        {"a program-specific clip by its name", captured("Rich Text Format", "Program Specific Clip"), "specific clip", true},
        {"a program-specific clip not by its format list", captured("Rich Text Format", "Program Specific Clip"), "rich", false},
        {"a renamed picture by the whole file", named(picture, "Holiday"), "sunset", true},
        {"a picture given a colour by the whole file", named(picture, "Graphic Clip", 0x00FFFF), "sunset", true},
        {"a text clip by its text", captured("Meeting at noon", "Meeting at noon"), "at noon", true},
        {"a text clip by a name set apart from its text", named("Meeting at noon", "Plans"), "plans", true},
        {"whatever the case of the text", captured("Meeting at NOON", "Meeting"), "meeting at Noon", true},
        {"spaces in the text take part", captured("Meeting at noon", "Meeting"), " at ", true},
        {"leading spaces too", captured("Meeting", "Meeting"), "  Meeting", false},
        {"two spaces are not one", captured("Meeting at noon", "Meeting"), "at  noon", false},
        {"UTF-8 in any case", captured("Grüße aus Köln", "Grüße"), "KÖLN", true},
        {"regex characters literally", captured("price (a+b)*[c]", "price"), "(a+b)*[c]", true},
        {"a dot is no wildcard", captured("abc", "abc"), "a.c", false},
        {"a long text beyond the file", captured("short", "short"), QString(3000, u'x'), false},
        {"a file shorter than a trailer holds nothing", QByteArray(49, 'n'), "nnn", false},
        {"a file of just a trailer is its trailer", QByteArray(50, 'N'), "nnn", true},
        {"ASCII absent", captured("Meeting at noon", "Meeting"), "zqxjv", false},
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
        {"a renamed picture past its zero bytes", named(QByteArray("\0\0sunset", 8), "Holiday"), "Sunset", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The decoding rule gets the text lowered here; the matcher gets it as typed.
        EXPECT_EQ(thumbMatches(c.thumb, c.text.toLower()), c.matches);
        EXPECT_EQ(ThumbMatcher(c.text).matches(c.thumb), c.matches);
    }
}

// The look at the raw bytes is what spares the decoding: it rules out a file without the text.
TEST(ThumbSearch, TheRawLookRulesOutFilesWithoutTheText)
{
    struct Case {
        QString text;
        QByteArray thumb;
        bool may;
    };
    // Only a false answer is binding, meaning the raw bytes cannot hold the text. A true answer
    // may still fail once the file is decoded.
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
    for (const Case& c : cases)
        EXPECT_EQ(ThumbMatcher(c.text).mayMatch(c.thumb), c.may) << c.text.toStdString() << " in " << c.thumb.toStdString();
}

// The buffer starts with unrelated content, so a passing read also shows that readThumbForSearch
// replaces whatever the buffer held. A refused file gives nullopt.
std::optional<QByteArray> readForSearch(const QString& path)
{
    QByteArray bytes = "left from the last file";
    if (!readThumbForSearch(SearchFolder(), QFile::encodeName(path), bytes))
        return std::nullopt;
    return bytes;
}

// A file is admitted from 50 bytes, the size of a trailer, up to kMaxSearchedThumbSize inclusive.
// One byte more, a folder or a missing path is refused.
TEST(ThumbSearch, OnlyWholeFilesOfACompanionFileSizeAreRead)
{
    TempFolder folder;
    folder.write("short", QByteArray(49, 'x'));
    folder.write("trailer", QByteArray(50, 'x'));
    folder.write("largest", QByteArray(kMaxSearchedThumbSize, 'x'));
    folder.write("huge", QByteArray(kMaxSearchedThumbSize + 1, 'x'));
    QDir().mkpath(folder.file("folder"));
    EXPECT_FALSE(readForSearch(folder.file("short")));
    EXPECT_EQ(readForSearch(folder.file("trailer")).value_or(""), QByteArray(50, 'x'));
    EXPECT_EQ(readForSearch(folder.file("largest")).value_or("").size(), kMaxSearchedThumbSize);
    EXPECT_FALSE(readForSearch(folder.file("huge")));
    EXPECT_FALSE(readForSearch(folder.file("folder")));
    EXPECT_FALSE(readForSearch(folder.file("missing")));
}

TEST(ThumbSearch, OneListingTellsTheGroupsWithClipsAndTheirCompanionFiles)
{
    TempFolder folder;
    // A Group name counts with any text after its dot, but a Thumb name counts only with a plain
    // slot number. Leading zeros, group 100, slot 30, lowercase, signs and extra characters all
    // keep a name from counting.
    for (const char* name : {"Group7.3", "Thumb7.3", "Thumb7.29", "Group99.anything", "Thumb0.0",
                             // not the program's names
                             "Group07.3", "Thumb7.03", "Thumb7.30", "Thumb100.1", "thumb8.1",
                             "Group100.1", "GroupX.1", "Thumb8.1x", "Group-1.1", "Thumb8.-1"})
        folder.write(name, "x");
#ifdef _WIN32
    const bool trailingDots = false; // Windows drops the dot at the end of a name
#else
    const bool trailingDots = true;
    folder.write("Group5.", "x");
    folder.write("Thumb7.", "x");
#endif
    // A folder named like a clip file is not counted, so group 8 stays without files.
    QDir().mkpath(folder.file("Group8.d"));
    const LibraryListing listing = listLibraryFolder(folder.path());
    EXPECT_TRUE(listing.exists);
    // Group 0 has a Thumb file but no Group file, so it is not marked. Group 5 is marked only
    // where its name keeps its trailing dot.
    for (int g = 0; g < kGroupsPerLibrary; ++g)
        EXPECT_EQ(listing.groupHasFiles[size_t(g)], g == 7 || g == 99 || (g == 5 && trailingDots)) << g;
    // Bit n marks slot n. Group 7 has slots 3 and 29, so the value is 8 + 536870912 = 536870920.
    EXPECT_EQ(listing.thumbs[7].to_ulong(), (1UL << 3) | (1UL << 29));
    EXPECT_EQ(listing.thumbs[0].to_ulong(), 1UL);
    EXPECT_TRUE(listing.thumbs[8].none());
    // A folder that does not exist is reported through exists rather than as an empty listing.
    EXPECT_FALSE(listLibraryFolder(folder.file("Lib5/")).exists);
}

class ThumbSearchOrder : public ::testing::Test {
protected:
    void putClip(int library, int group, int slot, const QByteArray& text)
    {
        // The data folder's prefix is cut off the paths, since data.write takes names under that
        // folder.
        const ClipPaths paths = groupClipPaths(libraryFolderOf(data.path(), library), group, slot);
        data.write(paths.clipFile.mid(data.path().size()), "clip");
        // The trailer name is the first 46 bytes of the text.
        data.write(paths.thumbFile.mid(data.path().size()), captured(text, text.left(46)));
    }
    // Every match of `text` from the start, as repeated searches each going on after the last.
    QList<LibraryPlace> allMatches(const QString& text, LibraryPlace from = {}, int pieceMs = 1000)
    {
        QList<LibraryPlace> found;
        // At most 50 searches, each of at most a million pieces, bound the test if a search never
        // ends.
        for (int searches = 0; searches < 50; ++searches) {
            const ThumbMatcher matcher(text);
            // Each search is new and starts at from, so resuming depends only on the place, never
            // on a search object kept alive.
            ThumbSearch search(data.path(), matcher, from);
            ThumbSearch::State state = ThumbSearch::State::Looking;
            for (int pieces = 0; state == ThumbSearch::State::Looking && pieces < 1000000; ++pieces)
                state = search.lookUntil(QDeadlineTimer(pieceMs));
            if (state != ThumbSearch::State::Found)
                return found;
            const LibraryPlace m = search.place();
            found.append(m);
            // The place after a match is the next slot. After slot 29 it is slot 0 of the next
            // group, and after group 99 it is group 0 of the next library. For example, {0, 50,
            // 29} goes on at {0, 51, 0}.
            from = m.slot < 29 ? LibraryPlace{m.library, m.group, m.slot + 1}
                : m.group < 99 ? LibraryPlace{m.library, m.group + 1, 0}
                               : LibraryPlace{m.library + 1, 0, 0};
        }
        return found;
    }
    TempFolder data;
};

TEST_F(ThumbSearchOrder, LibraryByLibraryGroupByGroupSlotBySlot)
{
    // Clips are put out of order, so the expected list shows the search order and not the write
    // order.
    putClip(3, 7, 13, "a needle here");
    putClip(3, 7, 12, "Needle first");
    putClip(3, 2, 0, "no match");
    putClip(0, 50, 29, "the NEEDLE of library 0");
    putClip(99, 99, 29, "last needle of all");
    putClip(5, 0, 0, "needle");
    using P = LibraryPlace;
    const QList<P> expected = {{0, 50, 29}, {3, 7, 12}, {3, 7, 13}, {5, 0, 0}, {99, 99, 29}};
    EXPECT_EQ(allMatches("needle"), expected);
    // In pieces that end after each step, the same matches.
    EXPECT_EQ(allMatches("needle", {}, 0), expected);
    // Starting at a match's own place includes that match, so the list from {3, 7, 13} begins with
    // {3, 7, 13}.
    EXPECT_EQ(allMatches("needle", {3, 7, 13}), QList<P>(expected.begin() + 2, expected.end()));
    // Starting at library 100, past the last library used, finds nothing.
    EXPECT_TRUE(allMatches("needle", {100, 0, 0}).isEmpty());
    EXPECT_TRUE(allMatches("haystack").isEmpty());
    // A search up to a library stops before it.
    const ThumbMatcher matcher("needle");
    for (const int end : {5, 6}) {
        // The fourth argument is the library the search stops before. From {3, 7, 14}, end 5
        // completes without reaching {5, 0, 0}, while end 6 finds it.
        ThumbSearch search(data.path(), matcher, {3, 7, 14}, end);
        ThumbSearch::State state = ThumbSearch::State::Looking;
        while (state == ThumbSearch::State::Looking)
            state = search.lookUntil(QDeadlineTimer(1000));
        EXPECT_EQ(state, end == 5 ? ThumbSearch::State::Complete : ThumbSearch::State::Found) << end;
        if (end == 6) {
            EXPECT_EQ(search.place(), (P{5, 0, 0}));
        }
    }
}

TEST_F(ThumbSearchOrder, GroupsWithoutClipFilesAndBrokenCompanionFilesArePassedOver)
{
    // Only the clip at {2, 4, 1} is a full match. Each of the other files lacks something the
    // search needs.
    putClip(2, 4, 1, "needle");
    data.write("Lib1/Thumb3.0", captured("needle without a clip file", "x")); // no Group3.*
    data.write("Lib2/Group4.0", "clip");
    data.write("Lib2/Thumb4.0", "needle"); // too short for a trailer
    data.write("Lib2/Group4.1", "clip");
    QDir().mkpath(data.file("Lib2/Thumb4.2")); // not a file
    data.write("Lib2/Group4.3", "clip");
    // The file is larger than kMaxSearchedThumbSize, so it is refused even though it ends with the
    // text.
    data.write("Lib2/Thumb4.3", QByteArray(kMaxSearchedThumbSize + 10, ' ') + "needle");
    EXPECT_EQ(allMatches("needle"), QList<LibraryPlace>({{2, 4, 1}}));
}

TEST_F(ThumbSearchOrder, ALibraryDeletedWhileItIsSearchedEndsItsPartCleanly)
{
    // Slots 0 to 28 of library 4 hold no match, so the search is still inside library 4 when its
    // folder goes.
    for (int slot = 0; slot < 30; ++slot)
        putClip(4, 0, slot, slot == 29 ? "needle" : "hay");
    putClip(6, 0, 0, "needle");
    const ThumbMatcher matcher("needle");
    ThumbSearch search(data.path(), matcher, {});
    // One step into library 4, then its folder goes.
    ASSERT_EQ(search.lookUntil(QDeadlineTimer(0)), ThumbSearch::State::Looking);
    // The place already reads library 4 while the search is looking, so the deletion lands
    // mid-library.
    ASSERT_EQ(search.place().library, 4);
    ASSERT_TRUE(QDir(data.file("Lib4")).removeRecursively());
    ThumbSearch::State state = ThumbSearch::State::Looking;
    while (state == ThumbSearch::State::Looking)
        state = search.lookUntil(QDeadlineTimer(1000));
    // The deleted library gives neither a match nor a failure, and the search goes on to library
    // 6.
    EXPECT_EQ(state, ThumbSearch::State::Found);
    EXPECT_EQ(search.place(), (LibraryPlace{6, 0, 0}));
}

} // namespace
} // namespace tc
