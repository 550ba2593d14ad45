/*
 * Checks the conversion of an old 6000-byte name file into the 6600-byte form. The old file holds
 * 100 records, each a 58-byte name and a 2-character number; the new one holds 100 records, each a
 * name and an 8-byte highlight. Each test builds old bytes with the helpers below, calls
 * migrateLibraryNameFile or migrateGroupNameFile on a temporary folder and reads the result back.
 * A converted record's highlight comes from an 800-byte highlight file, indexed by the record's
 * new position, and is blank otherwise. Once a conversion runs, the highlight file is removed
 * whether or not it was used.
 */
#include "store/NameFiles.h"
#include "support/LittleEndian.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using test::le16;
using test::le32;
using test::TempFolder;

// Two zero 16-bit flags and colour 0xFFFFFF: the highlight a converted record gets when no
// highlight file supplies one.
const QByteArray kBlankHighlight = le16(0) + le16(0) + le32(0xFFFFFF);

QByteArray name58(const QByteArray& name)
{
    // Pads with spaces to 58 bytes, so the name must not be longer than 58.
    return name + QByteArray(58 - name.size(), ' ');
}

// The old form: 100 records of a 58-byte name and a 2-character record number; record i is
// "Name i" numbered i unless `numbers` says otherwise.
QByteArray oldNameFile(const QMap<int, QByteArray>& numbers = {})
{
    QByteArray bytes;
    for (int i = 0; i < 100; ++i)
        bytes += name58("Name " + QByteArray::number(i)) + numbers.value(i, QByteArray::number(i).rightJustified(2, ' '));
    return bytes;
}

QByteArray oldHighlightFile()
{
    QByteArray bytes;
    for (int k = 0; k < 100; ++k)
        bytes += le16(qint16(k % 2)) + le16(-1) + le32(k);
    return bytes;
}

TEST(NameFileMigration, OldRecordsGoToTheRecordTheirNumberNames)
{
    TempFolder data;
    // Record 0 moves to 12; record 12's number is no record number, so it is left out and
    // new record 0 stays zero bytes.
    data.write("LibNames.dat", oldNameFile({{0, "12"}, {12, "x1"}, {5, "5 "}, {7, "07"}}));
    migrateLibraryNameFile(data.path());

    const QByteArray converted = data.read("LibNames.dat");
    // 100 records of 58 + 8 = 66 bytes.
    ASSERT_EQ(converted.size(), 6600);
    // Old record 0 named 12, so its name lands in slot 12 at offset 792.
    EXPECT_EQ(converted.mid(12 * 66, 66), name58("Name 0") + kBlankHighlight);
    EXPECT_EQ(converted.mid(0, 66), QByteArray(66, '\0'));
    // "5 " and "07" are read as the numbers 5 and 7 just like right-justified " 5".
    EXPECT_EQ(converted.mid(5 * 66, 66), name58("Name 5") + kBlankHighlight);
    EXPECT_EQ(converted.mid(7 * 66, 66), name58("Name 7") + kBlankHighlight);
    EXPECT_EQ(converted.mid(99 * 66, 66), name58("Name 99") + kBlankHighlight);
    // The conversion leaves no libnames.spr in the folder.
    EXPECT_FALSE(data.exists("libnames.spr"));
}

TEST(NameFileMigration, HighlightsComeFromAnEightHundredByteFileOnly)
{
    TempFolder data;
    data.write("LibNames.dat", oldNameFile({{0, "12"}, {12, "x1"}}));
    data.write("LibNames.hlt", oldHighlightFile());
    data.write("Lib7/GroupNames.dat", oldNameFile());
    // One byte short of 800, so this group file's highlights are not used.
    data.write("Lib7/GroupNames.hlt", oldHighlightFile().chopped(1));
    migrateLibraryNameFile(data.path());
    // The group file is reached through its folder path, given with a trailing slash.
    migrateGroupNameFile(data.file("Lib7/"));

    const QByteArray libraries = data.read("LibNames.dat");
    // Slot 12 takes highlight entry 12 (bold 12 % 2 = 0, colour 12), not entry 0 of the record
    // that moved there.
    EXPECT_EQ(libraries.mid(12 * 66, 66), name58("Name 0") + le16(0) + le16(-1) + le32(12));
    // Slot 0 keeps its zero name bytes but still receives highlight entry 0.
    EXPECT_EQ(libraries.mid(0, 66), QByteArray(58, '\0') + le16(0) + le16(-1) + le32(0));
    // Offset 3 * 66 + 58 is the highlight of slot 3: bold 1, italic -1, colour 3.
    EXPECT_EQ(libraries.mid(3 * 66 + 58, 8), le16(1) + le16(-1) + le32(3));
    EXPECT_FALSE(data.exists("LibNames.hlt"));

    const QByteArray groups = data.read("Lib7/GroupNames.dat");
    ASSERT_EQ(groups.size(), 6600);
    for (int k = 0; k < 100; ++k)
        ASSERT_EQ(groups.mid(k * 66, 66), name58("Name " + QByteArray::number(k)) + kBlankHighlight) << k;
    // The 799-byte highlight file is removed even though it was ignored.
    EXPECT_FALSE(data.exists("Lib7/GroupNames.hlt"));
    EXPECT_FALSE(data.exists("Lib7/libnames.spr"));
}

TEST(NameFileMigration, FilesOfOtherSizesAreLeftAlone)
{
    // None of these sizes is the old 6000 bytes, so each must leave both files untouched.
    for (const qsizetype size : {0, 5999, 6001, 6600}) {
        TempFolder data;
        // Two copies of an old file cut to size, so the bytes still look like old records.
        const QByteArray stored = oldNameFile().repeated(2).left(size);
        data.write("LibNames.dat", stored);
        data.write("LibNames.hlt", oldHighlightFile());
        migrateLibraryNameFile(data.path());
        EXPECT_EQ(data.read("LibNames.dat"), stored) << size;
        EXPECT_TRUE(data.exists("LibNames.hlt")) << size;
    }
}

} // namespace
} // namespace tc
