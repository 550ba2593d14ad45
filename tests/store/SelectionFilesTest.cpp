/*
 * Checks the two-byte little-endian selection files: the library selection for the right-hand and
 * centre views, the group selection in a library folder, writing a selection, and the clips
 * marker. The tables give the stored content, the value the reader must return and the exact bytes
 * the file holds afterwards.
 */
#include "store/SelectionFiles.h"
#include "support/LittleEndian.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>

namespace tc {
namespace {

using test::le16;
using test::TempFolder;

// One reader case: the stored bytes, the value the reader returns and the bytes the file must hold
// after the read.
struct SelectionCase {
    std::optional<QByteArray> stored; // nothing: no file
    qint16 expected;
    QByteArray fileAfter;
};

const QByteArray kZero = QByteArray::fromHex("0000");

TEST(SelectionFiles, LibrarySelectionReadsConvertsAndCorrects)
{
    // Missing, empty and one-byte files and out-of-range values such as 150 or -1 give 0 and are
    // rewritten as two zero bytes. Exactly four bytes is the old form; its last two bytes are the
    // value, and the file is rewritten as two. Any other length of two or more is read from its
    // first two bytes and left unchanged.
    const SelectionCase cases[] = {
        {std::nullopt, 0, kZero},
        {QByteArray(), 0, kZero},
        {le16(7), 7, le16(7)},
        {QByteArray::fromHex("00000700"), 7, le16(7)}, // the old 4-byte form
        {le16(150), 0, kZero},
        {le16(-1), 0, kZero},
        {QByteArray::fromHex("0000" "9600"), 0, kZero}, // old form holding 150
        {QByteArray::fromHex("05"), 0, kZero},          // a single byte holds no value
        {QByteArray::fromHex("050009"), 5, QByteArray::fromHex("050009")},
        {QByteArray::fromHex("0900ffffffff"), 9, QByteArray::fromHex("0900ffffffff")},
    };
    for (const SelectionCase& c : cases) {
        TempFolder data;
        if (c.stored)
            data.write("LastLib.dat", *c.stored);
        // value_or gives a readable label for the no-file case.
        EXPECT_EQ(readLibrarySelection(data.path(), Which::Right), c.expected) << c.stored.value_or("none").toHex().constData();
        EXPECT_EQ(data.read("LastLib.dat").toHex(), c.fileAfter.toHex());
    }
}

TEST(SelectionFiles, NewCentreSelectionCopiesTheRightHandOne)
{
    TempFolder data;
    data.write("LastLib.dat", le16(7));
    // The centre file does not exist yet, so it is created from the right-hand value.
    EXPECT_EQ(readLibrarySelection(data.path(), Which::Centre), 7);
    EXPECT_EQ(data.read("LastLib2.dat"), le16(7));

    TempFolder empty;
    // With no right-hand file either, the centre file is created holding zero.
    EXPECT_EQ(readLibrarySelection(empty.path(), Which::Centre), 0);
    EXPECT_EQ(empty.read("LastLib2.dat"), kZero);

    TempFolder outOfRange;
    outOfRange.write("LastLib.dat", le16(150));
    EXPECT_EQ(readLibrarySelection(outOfRange.path(), Which::Centre), 0);
    EXPECT_EQ(outOfRange.read("LastLib2.dat"), kZero);
    EXPECT_EQ(outOfRange.read("LastLib.dat"), le16(150)); // the right-hand file is its own reader's
}

TEST(SelectionFiles, GroupSelectionTakesAnOutOfRangeValueAsZeroWithoutRewriting)
{
    // Unlike the library reader, this one reads an out-of-range 150 as 0 but leaves the file's
    // bytes alone. A missing or one-byte file is still written as zero, and the old 4-byte form is
    // still converted.
    const SelectionCase cases[] = {
        {std::nullopt, 0, kZero},
        {le16(42), 42, le16(42)},
        {le16(150), 0, le16(150)},
        {QByteArray::fromHex("00002a00"), 42, le16(42)},
        {QByteArray::fromHex("07"), 0, kZero},
    };
    for (const SelectionCase& c : cases) {
        TempFolder lib;
        if (c.stored)
            lib.write("LastGroup2.dat", *c.stored);
        EXPECT_EQ(readGroupSelection(lib.path(), Which::Centre), c.expected);
        EXPECT_EQ(lib.read("LastGroup2.dat").toHex(), c.fileAfter.toHex());
        // Reading the centre group selection never creates the right-hand file.
        EXPECT_FALSE(lib.exists("LastGroup.dat"));
    }
}

TEST(SelectionFiles, WriteSelectionLeavesTwoBytes)
{
    TempFolder lib;
    writeSelection(groupSelectionPath(lib.path(), Which::Right), 12);
    EXPECT_EQ(lib.read("LastGroup.dat"), le16(12));
    // An old 4-byte file is overwritten with two bytes, so the next read gives 3 rather than the
    // old form's value.
    lib.write("LastGroup.dat", QByteArray::fromHex("00000700"));
    writeSelection(groupSelectionPath(lib.path(), Which::Right), 3);
    EXPECT_EQ(readGroupSelection(lib.path(), Which::Right), 3);
}

TEST(SelectionFiles, ClipsMarkerIsCreatedOnceWithTheValueTwo)
{
    TempFolder app;
    // With no marker the file is created holding 2; an existing one keeps any value.
    checkClipsMarker(app.path());
    EXPECT_EQ(app.read("Clips.dat"), le16(2));
    app.write("Clips.dat", le16(9));
    checkClipsMarker(app.path());
    EXPECT_EQ(app.read("Clips.dat"), le16(9));
}

} // namespace
} // namespace tc
