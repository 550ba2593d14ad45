/*
 * Checks the 100-record name files, where each 66-byte record is a 58-byte space-padded name
 * followed by a 16-bit bold flag, a 16-bit italic flag and a 32-bit colour, all little-endian.
 * Tests cover NameRecord's byte layout and reading one record or a whole file when the file is
 * missing, empty, short, long or holds zero bytes. They also cover writing one record or the whole
 * file, and the rules by which the label and chooser functions show a stored name. Each test uses
 * its own TempFolder, so files never carry over between tests.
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

// A record with an all-space name, neither bold nor italic, colour 0xFFFFFF; files are created and
// completed with these.
const QByteArray kBlankRecord = QByteArray(58, ' ') + le16(0) + le16(0) + le32(0xFFFFFF);

QByteArray recordBytes(const QByteArray& name, qint16 bold, qint16 italic, qint32 colour)
{
    // The name is padded to 58 bytes, so it must not exceed 58.
    return name + QByteArray(58 - name.size(), ' ') + le16(bold) + le16(italic) + le32(colour);
}

TEST(NameFiles, RecordLayout)
{
    EXPECT_EQ(NameRecord::blank().toBytes(), kBlankRecord);
    const NameRecord record{"Work", HighlightRecord{-1, 1, 0xC0E0FF}};
    EXPECT_EQ(record.toBytes(), recordBytes("Work", -1, 1, 0xC0E0FF));
    // Reading at offset 2 skips the "xx" prefix; the name keeps its padding spaces.
    const NameRecord read = NameRecord::fromBytes("xx" + record.toBytes(), 2);
    EXPECT_EQ(read.name, "Work" + QByteArray(54, ' '));
    EXPECT_EQ(read.highlight.bold, -1);
    EXPECT_EQ(read.highlight.italic, 1);
    EXPECT_EQ(read.highlight.colour, 0xC0E0FF);
    // From offset 1 only 65 of the 66 bytes remain, so a blank record comes back instead of a
    // partial one.
    EXPECT_EQ(NameRecord::fromBytes(record.toBytes(), 1).toBytes(), kBlankRecord); // 65 bytes there
}

TEST(NameFiles, AnEmptyOrMissingFileIsFilledWithBlankRecords)
{
    // Runs once with no file and once with a zero-byte file; both must be treated alike.
    for (const bool existsEmpty : {false, true}) {
        TempFolder data;
        if (existsEmpty)
            data.write("LibNames.dat", "");
        // Starts true so the test sees that the call itself writes false.
        bool existed = true;
        const NameRecord record = readNameRecord(data.file("LibNames.dat"), 3, &existed);
        EXPECT_FALSE(existed);
        EXPECT_EQ(libraryLabelName(record), "Untitled");
        // The read created or filled the file with 100 blank records, 6600 bytes.
        EXPECT_EQ(data.read("LibNames.dat"), kBlankRecord.repeated(100));
    }
    TempFolder data;
    data.write("GroupNames.dat", "abc");
    // A file that exists and is not empty is kept as it is, even at 3 bytes.
    EXPECT_TRUE(ensureNameFile(data.file("GroupNames.dat")));
    EXPECT_EQ(data.read("GroupNames.dat"), "abc");
    // The folder does not exist, so the file cannot be made and the call reports false.
    EXPECT_FALSE(ensureNameFile(data.file("Missing/GroupNames.dat")));
}

TEST(NameFiles, RecordsThatTheFileCannotHoldAreBlank)
{
    TempFolder data;
    // Three whole records and the first bytes of a fourth.
    const QByteArray stored = recordBytes("Zero", 1, 0, 0xFF0000) + recordBytes("One", 0, 1, 0xC0C0C0)
        + recordBytes("Two", 0, 0, 0x808080) + QByteArray("Thr");
    data.write("GroupNames.dat", stored);
    bool existed = false;
    // trimmed() is needed because names come back with their padding.
    EXPECT_EQ(readNameRecord(data.file("GroupNames.dat"), 1, &existed).name.trimmed(), "One");
    EXPECT_TRUE(existed);
    // Index 3 is the cut record, 99 lies past the end, and 100 and -1 fall outside 0 to 99; all
    // give a blank record.
    for (const int index : {3, 99, 100, -1})
        EXPECT_EQ(readNameRecord(data.file("GroupNames.dat"), index).toBytes(), kBlankRecord) << index;

    const QList<NameRecord> all = readAllNameRecords(data.file("GroupNames.dat"));
    // The list is always 100 long, blank past the end of the file.
    ASSERT_EQ(all.size(), 100);
    EXPECT_EQ(all[2].highlight.colour, 0x808080);
    EXPECT_EQ(all[3].toBytes(), kBlankRecord);
    // Reading never completes a short file that already exists.
    EXPECT_EQ(data.read("GroupNames.dat"), stored);

    data.write("Long.dat", kBlankRecord.repeated(100) + recordBytes("Extra", 1, 1, 0));
    // A 101st record is ignored.
    EXPECT_EQ(readAllNameRecords(data.file("Long.dat")).size(), 100);
}

TEST(NameFiles, WriteOneRecord)
{
    TempFolder data;
    const HighlightRecord bold{1, 0, 0x00FFFF};
    // The missing file is first made of 100 blank records, then record 5 is written at offset 330.
    ASSERT_TRUE(writeNameRecord(data.file("LibNames.dat"), 5, "Recipes", bold));
    QByteArray expected = kBlankRecord.repeated(100);
    expected.replace(5 * 66, 66, recordBytes("Recipes", 1, 0, 0x00FFFF));
    EXPECT_EQ(data.read("LibNames.dat"), expected);

    // A short file is completed with blank records, never with zero bytes.
    data.write("GroupNames.dat", recordBytes("Zero", 0, 0, 0) + "Par");
    ASSERT_TRUE(writeNameRecord(data.file("GroupNames.dat"), 3, "Three", bold));
    // The cut record 1 gets the last 63 bytes of a blank record, record 2 is blank and record 3 is
    // written. The file ends after record 3, at 264 bytes, and is not extended to 100 records.
    expected = recordBytes("Zero", 0, 0, 0) + "Par" + kBlankRecord.mid(3) + kBlankRecord + recordBytes("Three", 1, 0, 0x00FFFF);
    EXPECT_EQ(data.read("GroupNames.dat"), expected);
    // Index 100 lies outside records 0 to 99, so the write fails.
    EXPECT_FALSE(writeNameRecord(data.file("GroupNames.dat"), 100, "Out", bold));
}

TEST(NameFiles, WriteTheWholeFile)
{
    TempFolder lib;
    lib.write("GroupNames.dat", QByteArray(7000, 'x'));
    ASSERT_TRUE(writeNameFile(lib.file("GroupNames.dat"), {NameRecord{"First", {-1, -1, 0xFF8080}}}));
    // The 7000-byte file is replaced by exactly 6600 bytes: the one given record, then 99 blank
    // ones.
    EXPECT_EQ(lib.read("GroupNames.dat"), recordBytes("First", -1, -1, 0xFF8080) + kBlankRecord.repeated(99));
}

// The conversion of an old name file leaves zero bytes in records that no old record named.
TEST(NameFiles, ARecordOfZeroBytesReadsAsABlankRecord)
{
    TempFolder data;
    data.write("LibNames.dat", QByteArray(66, '\0') + recordBytes("One", 1, 1, 0x808080) + kBlankRecord.repeated(98));
    // Slot 0 holds 66 zero bytes, as a conversion leaves them.
    const NameRecord zero = readNameRecord(data.file("LibNames.dat"), 0);
    EXPECT_EQ(zero.toBytes(), kBlankRecord); // white, neither bold nor italic
    EXPECT_EQ(readAllNameRecords(data.file("LibNames.dat"))[0].toBytes(), kBlankRecord);
    EXPECT_EQ(libraryLabelName(zero), "Untitled");
    EXPECT_EQ(readNameRecord(data.file("LibNames.dat"), 1).highlight.colour, 0x808080);
    // A name that ends at a NUL with a highlight after it is a record like any other.
    const QByteArray named = QByteArray(58, '\0') + recordBytes("", 0, 0, 0xC0C0C0).mid(58);
    EXPECT_EQ(NameRecord::fromBytes(named, 0).highlight.colour, 0xC0C0C0);
}

TEST(NameFiles, ShownNames)
{
    // A three-byte UTF-8 sequence repeated 19 times fills 57 bytes; with one more lead byte the
    // stored name is exactly 58 bytes.
    const QByteArray sun = QByteArray("\xE6\x97\xA5").repeated(19);
    struct Case {
        QByteArray stored;
        QByteArray libraryLabel, groupLabel;
        QByteArray libraryChooser, libraryChooserCurrent;
        QByteArray groupChooser, groupChooserCurrent;
    };
    // Columns: stored name, library label, group label, then library and group chooser names for a
    // record that is not and is current. An empty or all-NUL name labels as "Untitled" and is
    // listed only when current. A name starting "z - Group" shows as "Untitled" in group labels
    // and is hidden from group choosers; the shorter "z - Grou" does not count. "z - Library" is
    // hidden from library choosers, and a stored "Untitled" from group choosers. Leading spaces
    // stay, padding goes, and a character cut at byte 58 is left out.
    const Case cases[] = {
        {"", "Untitled", "Untitled", "", "Untitled", "", "Untitled"},
        {QByteArray(58, '\0'), "Untitled", "Untitled", "", "Untitled", "", "Untitled"},
        {"Work", "Work", "Work", "Work", "Work", "Work", "Work"},
        {"  Lead", "  Lead", "  Lead", "  Lead", "  Lead", "  Lead", "  Lead"},
        {"z - Group 5", "z - Group 5", "Untitled", "z - Group 5", "z - Group 5", "", ""},
        {"z - Groupie", "z - Groupie", "Untitled", "z - Groupie", "z - Groupie", "", ""},
        {"z - Grou", "z - Grou", "z - Grou", "z - Grou", "z - Grou", "z - Grou", "z - Grou"},
        {"z - Library 2", "z - Library 2", "z - Library 2", "", "", "z - Library 2", "z - Library 2"},
        {"Untitled", "Untitled", "Untitled", "Untitled", "Untitled", "", ""},
        {"Untitled 2", "Untitled 2", "Untitled 2", "Untitled 2", "Untitled 2", "Untitled 2", "Untitled 2"},
        {sun + "\xE6", sun, sun, sun, sun, sun, sun}, // cut inside its twentieth character
    };
    for (const Case& c : cases) {
        // Shorter names are padded with spaces like a stored record; the NUL and cut-character
        // names are already 58 bytes.
        const NameRecord record{c.stored.size() == 58 ? c.stored : c.stored + QByteArray(58 - c.stored.size(), ' '),
                                HighlightRecord{}};
        // Labels failures; the all-NUL name prints as empty.
        const char* what = c.stored.constData();
        EXPECT_EQ(libraryLabelName(record), c.libraryLabel) << what;
        EXPECT_EQ(groupLabelName(record), c.groupLabel) << what;
        EXPECT_EQ(libraryChooserName(record, false), c.libraryChooser) << what;
        EXPECT_EQ(libraryChooserName(record, true), c.libraryChooserCurrent) << what;
        EXPECT_EQ(groupChooserName(record, false), c.groupChooser) << what;
        EXPECT_EQ(groupChooserName(record, true), c.groupChooserCurrent) << what;
    }
}

} // namespace
} // namespace tc
