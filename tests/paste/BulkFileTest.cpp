/*
 * Tests Bulk.dat, which holds the bulk-paste spacing as a little-endian 16-bit length and the
 * keys, a length and the display text, then a 16-bit strip value. Loading gives the defaults for a
 * missing, empty, special or broken file; a missing or empty file is written with them, and a
 * broken one is left as it was. Saving writes from the start without shortening the file, and it
 * refuses a field longer than kMaxSpacingBytes.
 */
#include "paste/BulkFile.h"
#include "support/LittleEndian.h"
#ifndef _WIN32
#include "support/SpecialFiles.h"
#endif
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>

namespace tc {
namespace {

using test::le16;
using test::TempFolder;

// The default file is 19 bytes: 2+2 for "\r\r", 2+11 for "ENTER ENTER" and 2 for strip 0.
const QByteArray kDefaultFile = le16(2) + "\r\r" + le16(11) + "ENTER ENTER" + le16(0);

void expectDefaults(const SpacingState& s)
{
    EXPECT_EQ(s.keys, "\r\r");
    EXPECT_EQ(s.display, "ENTER ENTER");
    EXPECT_EQ(s.strip, 0);
}

TEST(BulkFile, MissingOrEmptyFileIsCreatedWithTheDefaults)
{
    // The two cases are no file at all and a zero-byte file; both end up holding the default
    // bytes.
    for (const std::optional<QByteArray>& stored : {std::optional<QByteArray>(), std::optional<QByteArray>("")}) {
        TempFolder app;
        if (stored)
            app.write("Bulk.dat", *stored);
        expectDefaults(loadBulkFile(app.path()));
        // The bytes are compared as hex, so a mismatch prints readably.
        EXPECT_EQ(app.read("Bulk.dat").toHex(), kDefaultFile.toHex());
    }
}

#ifndef _WIN32 // named pipes, sockets and devices under a file name exist on Linux only
// A named pipe there would hold the window's thread for good, a device fill the memory.
TEST(BulkFile, WhatIsNotAFileGivesTheDefaultsAndIsReplacedWhenSaved)
{
    for (const test::SpecialFile kind : test::kSpecialFiles) {
        SCOPED_TRACE(test::specialFileName(kind));
        TempFolder app;
        // Each special kind is placed under the name Bulk.dat, where loading expects a regular
        // file.
        ASSERT_TRUE(test::makeSpecialFile(kind, app.file("Bulk.dat")));
        // The load runs under a time limit; an empty result means it was still blocked when the
        // limit ran out.
        const auto loaded = test::resultWithin([folder = app.path()] { return loadBulkFile(folder); });
        ASSERT_TRUE(loaded) << "still reading";
        expectDefaults(*loaded);
        const auto saved = test::resultWithin([folder = app.path()] { return saveBulkFile(folder, SpacingState{}); });
        ASSERT_TRUE(saved) << "still saving";
        // A folder cannot be replaced by a file.
        EXPECT_EQ(*saved, kind != test::SpecialFile::Folder);
    }
}
#endif

TEST(BulkFile, StoredFieldsAreReadAndBrokenFilesGiveTheDefaultsWithoutBeingTouched)
{
    struct Case {
        const char* what;
        QByteArray stored;
        std::optional<SpacingState> expected; // nothing: the defaults
    };
    // Strip values other than 0 and 1, or a strip cut to one byte, read as 0 while the strings are
    // kept, and bytes after the fields are ignored. Any length that is negative or runs past the
    // end, as with 20 announced but 3 bytes present, makes the whole file give the defaults.
    const Case cases[] = {
        {"tab, stripping", le16(5) + "{TAB}" + le16(4) + "TAB " + le16(1), SpacingState{"{TAB}", "TAB ", 1}},
        {"empty keys", le16(0) + le16(0) + le16(1), SpacingState{"", "", 1}},
        {"strip 2 reads 0", le16(1) + "a" + le16(1) + "a" + le16(2), SpacingState{"a", "a", 0}},
        {"strip -1 reads 0", le16(1) + "a" + le16(1) + "a" + le16(-1), SpacingState{"a", "a", 0}},
        {"strip cut off", le16(1) + "a" + le16(1) + "a" + "\x01", SpacingState{"a", "a", 0}},
        {"bytes after the fields", le16(1) + "a" + le16(1) + "b" + le16(1) + "{DOWN}junk", SpacingState{"a", "b", 1}},
        {"one byte", QByteArray::fromHex("05"), std::nullopt},
        {"negative K", le16(-1) + "abc" + le16(0) + le16(0), std::nullopt},
        {"K past the end", le16(20) + "abc", std::nullopt},
        {"K huge", le16(32767) + "x", std::nullopt},
        {"D missing", le16(1) + "a", std::nullopt},
        {"negative D", le16(1) + "a" + le16(-5) + "abcdef" + le16(0), std::nullopt},
        {"D past the end", le16(1) + "a" + le16(9) + "ab" + le16(0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder app;
        app.write("Bulk.dat", c.stored);
        const SpacingState s = loadBulkFile(app.path());
        const SpacingState expected = c.expected.value_or(SpacingState{});
        EXPECT_EQ(s.keys, expected.keys);
        EXPECT_EQ(s.display, expected.display);
        EXPECT_EQ(s.strip, expected.strip);
        // Unlike an empty file, a broken file is left byte for byte as it was stored.
        EXPECT_EQ(app.read("Bulk.dat"), c.stored);
    }
}

TEST(BulkFile, RewriteStartsAtTheBeginningAndNeverShortensTheFile)
{
    TempFolder app;
    // longer is 21 bytes and fresh is 15, so after the first save bytes 15 to 20, le16(0) and
    // "tail", remain behind the new fields and loading ignores them.
    const QByteArray longer = le16(6) + "{DOWN}" + le16(5) + "DOWN " + le16(0) + "tail";
    app.write("Bulk.dat", longer);

    ASSERT_TRUE(saveBulkFile(app.path(), SpacingState{"{TAB}", "TAB ", 1}));
    const QByteArray fresh = le16(5) + "{TAB}" + le16(4) + "TAB " + le16(1);
    EXPECT_EQ(app.read("Bulk.dat").toHex(), (fresh + longer.mid(fresh.size())).toHex());
    EXPECT_EQ(loadBulkFile(app.path()).keys, "{TAB}");

    // This save needs 2+12+2+10+2 = 28 bytes, more than the 21 on disk, so no old byte is left.
    ASSERT_TRUE(saveBulkFile(app.path(), SpacingState{"{PGDN}{PGDN}", "PGDN PGDN ", 0}));
    EXPECT_EQ(app.read("Bulk.dat").toHex(), (le16(12) + "{PGDN}{PGDN}" + le16(10) + "PGDN PGDN " + le16(0)).toHex());
}

TEST(BulkFile, AFileLongerThanAnyContentIsWrittenOverInPlace)
{
    TempFolder app;
    // At 70000 bytes the file is longer than any 16-bit length could describe; saving changes only
    // its first 19 bytes.
    const QByteArray big(70000, 'z');
    app.write("Bulk.dat", big);
    ASSERT_TRUE(saveBulkFile(app.path(), SpacingState{}));
    EXPECT_EQ(app.read("Bulk.dat"), kDefaultFile + big.mid(kDefaultFile.size()));
}

TEST(BulkFile, KeysLongerThanTheFileCanHoldAreRefused)
{
    TempFolder app;
    app.write("Bulk.dat", kDefaultFile);
    // Keys and display text one byte over the limit are each refused, and the file keeps the
    // defaults.
    EXPECT_FALSE(saveBulkFile(app.path(), SpacingState{QByteArray(kMaxSpacingBytes + 1, 'a'), "a", 0}));
    EXPECT_FALSE(saveBulkFile(app.path(), SpacingState{"a", QByteArray(kMaxSpacingBytes + 1, 'a'), 0}));
    EXPECT_EQ(app.read("Bulk.dat"), kDefaultFile);

    // Fields of exactly kMaxSpacingBytes are accepted and read back unchanged.
    const QByteArray longest(kMaxSpacingBytes, 'k');
    ASSERT_TRUE(saveBulkFile(app.path(), SpacingState{longest, longest, 1}));
    EXPECT_EQ(loadBulkFile(app.path()).display, longest);
}

} // namespace
} // namespace tc
