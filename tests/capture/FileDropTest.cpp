/*
 * Checks stripFormat15, which turns a file-drop block into the text of its paths joined by CRLF,
 * read in a different way for each system code, and which returns "x" whenever it cannot read the
 * list. Blocks come from makeHdropBlock or are built by hand from dropFilesHeader plus raw path
 * bytes, so that offsets, the wide flag and truncation can be set freely.
 */
#include "capture/FileDrop.h"

#include "support/LittleEndian.h"
#include "support/TempFolder.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace tc {
namespace {

using test::le32;

// Builds the 20-byte header as five little-endian 32-bit fields: the offset of the path list,
// three zeros, then 1 for UTF-16 paths or 0 for 8-bit ones.
QByteArray dropFilesHeader(qint32 filesOffset, bool wide)
{
    return le32(filesOffset) + le32(0) + le32(0) + le32(0) + le32(wide ? 1 : 0);
}

// Under XP a line break goes in only before a path that starts with the first path's drive, so the
// D: path runs on straight after C:\a. An empty list gives x.
TEST(StripFormat15, XpRunsThePathsTogetherAndSplitsAtTheFirstDrive)
{
    const struct {
        QStringList paths;
        QByteArray text;
    } cases[] = {
        {{"C:\\a.txt", "C:\\b\\c.doc"}, "C:\\a.txt\r\nC:\\b\\c.doc"},
        {{"C:\\one"}, "C:\\one"},
        // A second drive does not start a line of its own.
        {{"C:\\a", "D:\\b", "C:\\c"}, "C:\\aD:\\b\r\nC:\\c"},
        {{}, "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripFormat15(makeHdropBlock(c.paths), "XP"), c.text) << c.text.constData();
}

TEST(StripFormat15, NinetyEightReadsEightBitPathsFromTheOffsetInTheFirstByte)
{
    // The explicit length keeps the embedded NULs; the list ends with a pair of NULs after the
    // last path.
    const QByteArray list("C:\\A.TXT\0C:\\B.TXT\0C:\\C\0\0", 24);
    const struct {
        QByteArray block;
        QByteArray text;
    } cases[] = {
        {dropFilesHeader(20, false) + list, "C:\\A.TXT\r\nC:\\B.TXT\r\nC:\\C"},
        {dropFilesHeader(20, false) + list + QByteArray(7, '\xAA'), "C:\\A.TXT\r\nC:\\B.TXT\r\nC:\\C"},
        {dropFilesHeader(21, false) + "?" + list, "C:\\A.TXT\r\nC:\\B.TXT\r\nC:\\C"},
        {dropFilesHeader(20, false) + list.left(22), "x"},   // no closing pair of NULs
        {dropFilesHeader(20, false) + QByteArray(2, '\0'), "x"}, // no path
        {dropFilesHeader(200, false) + list, "x"},           // offset past the end
        {"", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripFormat15(c.block, "98"), c.text) << c.block.toHex().constData();
}

// The code is matched exactly: lowercase lx is refused although LX reads the same block.
TEST(StripFormat15, OtherSystemsCannotReadTheList)
{
    const QByteArray block = makeHdropBlock({"C:\\a"});
    for (const char* code : {"NT", "20", "95", "ME", "SS", "", "lx"})
        EXPECT_EQ(stripFormat15(block, code), "x") << code;
}

TEST(StripFormat15, LinuxReadsTheDropFilesStructure)
{
    const QStringList paths = {"/home/me/a b.txt", QString::fromUtf8("/tmp/\xC3\xA9t\xC3\xA9/\xF0\x9F\x98\x80")};
    const QByteArray expected = "/home/me/a b.txt\r\n/tmp/\xC3\xA9t\xC3\xA9/\xF0\x9F\x98\x80";
    EXPECT_EQ(stripFormat15(makeHdropBlock(paths), "LX"), expected);
    EXPECT_EQ(stripFormat15(makeHdropBlock(paths) + QByteArray(9, '\x55'), "LX"), expected);

    // Header offset 24 skips the four filler bytes, and the zero wide flag makes the reader take
    // 8-bit paths.
    const QByteArray eightBit = dropFilesHeader(24, false) + "pad!" + QByteArray("/a\0/b c\0\0", 9);
    EXPECT_EQ(stripFormat15(eightBit, "LX"), "/a\r\n/b c");
}

TEST(StripFormat15, LinuxRefusesInconsistentBlocks)
{
    // Dropping the first 20 bytes leaves only the UTF-16 list for one path, so each case can pair
    // it with a hand-made header.
    const QByteArray wideList = makeHdropBlock({"/a"}).mid(20);
    const struct {
        const char* what;
        QByteArray block;
    } cases[] = {
        {"empty", {}},
        {"short header", dropFilesHeader(20, true).left(19)},
        {"offset inside header", dropFilesHeader(4, true) + wideList},
        {"offset at the end", dropFilesHeader(28, true) + wideList},
        {"huge offset", dropFilesHeader(-1, true) + wideList},
        {"no path", dropFilesHeader(20, true) + QByteArray(2, '\0')},
        {"odd byte only", dropFilesHeader(20, true) + QByteArray(1, '\0')},
        {"8-bit without end", dropFilesHeader(20, false) + QByteArray("/a\0/b", 5)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripFormat15(c.block, "LX"), "x") << c.what;

    // Every cut short of the closing empty path loses the list.
    const QByteArray block = makeHdropBlock({"/first", "/second/file"});
    for (qsizetype size = 0; size < block.size(); ++size)
        EXPECT_EQ(stripFormat15(block.left(size), "LX"), "x") << size;
}

TEST(StripFormat15, SurvivesRandomBytes)
{
    // A fixed seed makes every run see the same 2000 blocks of 0 to 63 bytes. The test asks only
    // for a non-empty answer for each system code, either text or x.
    QRandomGenerator random(15);
    for (int round = 0; round < 2000; ++round) {
        QByteArray block(random.bounded(64), '\0');
        for (char& byte : block)
            byte = char(random.bounded(256));
        // A tiny header offset most of the time, so that the path readers get exercised.
        if (block.size() >= 4 && round % 2 == 0)
            block.replace(0, 4, le32(qint32(random.bounded(24))));
        for (const char* code : {"XP", "98", "LX"})
            EXPECT_FALSE(stripFormat15(block, code).isEmpty());
    }
}

} // namespace
} // namespace tc
