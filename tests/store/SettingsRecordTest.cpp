/*
 * Checks the 396-byte little-endian settings record: its field offsets, the record a new file
 * gets, and the range corrections and window-position rule applied after reading. It also checks
 * how loadSettings and saveSettings treat missing, empty, short, long and unwritable files.
 * Records are built by hand with putShort and putText and compared byte for byte with toBytes.
 * Fields are checked through a separate table of member pointers. loadSettings corrects the record
 * in memory and leaves an existing file as it was, unless the window-position rule moves the
 * window.
 */
#include "store/SettingsRecord.h"
#include "support/LittleEndian.h"
#include "support/TempFolder.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace tc {
namespace {

using test::le16;
using test::le32;
using test::TempFolder;

const QSize kScreen(19200, 14400); // 1280 x 960 pixels at 15 twips per pixel

// Writes text padded with spaces at an offset of a record built by hand.
void putText(QByteArray& bytes, qsizetype offset, qsizetype width, const QByteArray& text)
{
    // The text must be no longer than width; shorter text is padded with spaces.
    bytes.replace(offset, width, text + QByteArray(width - text.size(), ' '));
}

void putShort(QByteArray& bytes, qsizetype offset, qint16 value)
{
    bytes.replace(offset, 2, le16(value));
}

QByteArray newFileBytes()
{
    // The bytes a missing or empty settings file is given: zero everywhere except four 16-bit
    // fields and the padded text fields. The two empty extensions become three spaces each.
    QByteArray bytes(396, '\0');
    putShort(bytes, 12, 1);  // BrowseSpeed
    putShort(bytes, 284, 1); // ReminderOff
    putShort(bytes, 290, 5); // Reserved2
    putShort(bytes, 374, 1); // FunctionKey
    // The data folder path takes 256 bytes from offset 14; four 15-byte program names follow from
    // 298 and four 3-byte extensions from 358.
    putText(bytes, 14, 256, "Default Folder");
    putText(bytes, 298, 15, "NotePad");
    putText(bytes, 313, 15, "WordPad/Word");
    putText(bytes, 328, 15, "Unallocated");
    putText(bytes, 343, 15, "Unallocated");
    putText(bytes, 358, 3, "txt");
    putText(bytes, 361, 3, "doc");
    putText(bytes, 364, 3, "");
    putText(bytes, 367, 3, "");
    return bytes;
}

TEST(SettingsRecord, MissingOrEmptyFileGetsTheNewFileRecord)
{
    for (const bool existsEmpty : {false, true}) {
        TempFolder app;
        if (existsEmpty)
            app.write("ClipZarn.ini", "");
        const SettingsRecord record = loadSettings(app.path(), kScreen);
        EXPECT_EQ(app.read("ClipZarn.ini").toHex(), newFileBytes().toHex());
        EXPECT_EQ(record.dataFolderPath, "Default Folder");
        EXPECT_EQ(record.reminderOff, 1);
        EXPECT_EQ(record.toBytes(), newFileBytes());
    }
}

// A 2-byte field's offset and a pointer to the member it must load into.
struct ShortFieldAt {
    qsizetype offset;
    qint16 SettingsRecord::*field;
};

// Every 2-byte field at its offset, given in full here so that the test does not lean on the
// code's own table.
const ShortFieldAt kShortFieldOffsets[] = {
    {0, &SettingsRecord::library},          {2, &SettingsRecord::reserved1},
    {12, &SettingsRecord::browseSpeed},     {270, &SettingsRecord::autoMinimize},
    {272, &SettingsRecord::pasteMethod},    {274, &SettingsRecord::edgeTop},
    {276, &SettingsRecord::edgeBottom},     {278, &SettingsRecord::edgeLeft},
    {280, &SettingsRecord::edgeRight},      {282, &SettingsRecord::boldFont},
    {284, &SettingsRecord::reminderOff},    {286, &SettingsRecord::firstUseDone},
    {288, &SettingsRecord::startMinimized}, {290, &SettingsRecord::reserved2},
    {292, &SettingsRecord::quickHelpOff},   {294, &SettingsRecord::library2},
    {296, &SettingsRecord::reserved3},      {370, &SettingsRecord::onTopNoticeOff},
    {372, &SettingsRecord::pictureCounter}, {374, &SettingsRecord::functionKey},
    {378, &SettingsRecord::stripButtonsHidden}, {380, &SettingsRecord::fileClips},
    {382, &SettingsRecord::currentPalette}, {384, &SettingsRecord::minimizeToTray},
    {386, &SettingsRecord::colouredColumns}, {388, &SettingsRecord::indirectPaste},
    {390, &SettingsRecord::latestFirst},    {392, &SettingsRecord::largeEditFont},
    {394, &SettingsRecord::modemPort},
};

TEST(SettingsRecord, EveryFieldSitsAtItsOffset)
{
    QByteArray bytes(396, '\0');
    // Each table field gets its own value, 101 upward, so a field read from the wrong offset shows
    // the wrong number.
    qint16 value = 100;
    for (const ShortFieldAt& f : kShortFieldOffsets)
        putShort(bytes, f.offset, ++value);
    // The two 32-bit fields: -300 checks the sign, and 70000 does not fit in 16 bits.
    bytes.replace(4, 4, le32(-300));
    bytes.replace(8, 4, le32(70000));
    putText(bytes, 14, 256, "/home/me/clips");
    putText(bytes, 298, 15, "Program one");
    putText(bytes, 313, 15, "Program two");
    putText(bytes, 328, 15, "Program three");
    putText(bytes, 343, 15, "Program four");
    putText(bytes, 358, 3, "a");
    putText(bytes, 361, 3, "bb");
    putText(bytes, 364, 3, "ccc");
    putText(bytes, 367, 3, "d");

    const SettingsRecord record = SettingsRecord::fromBytes(bytes);
    value = 100;
    for (const ShortFieldAt& f : kShortFieldOffsets)
        EXPECT_EQ(record.*f.field, ++value) << "offset " << f.offset;
    EXPECT_EQ(record.windowTop, -300);
    EXPECT_EQ(record.windowLeft, 70000);
    EXPECT_EQ(record.dataFolderPath.trimmed(), "/home/me/clips");
    EXPECT_EQ(record.progName3.trimmed(), "Program three");
    EXPECT_EQ(record.progExt3, "ccc");
    // Extensions keep their padding, so "d" comes back as "d" and two spaces.
    EXPECT_EQ(record.progExt4, "d  ");
    // Offset 376 was left zero, so the record writes back identical to the bytes it was read from.
    EXPECT_EQ(record.toBytes(), bytes);
}

TEST(SettingsRecord, Reserved4IsAlwaysWrittenAsZeroAndTextIsCutToItsWidth)
{
    QByteArray stored = newFileBytes();
    // Offset 376 holds reserved4; 9 is stored and also set in memory, yet the written bytes carry
    // 0.
    putShort(stored, 376, 9);
    SettingsRecord record = SettingsRecord::fromBytes(stored);
    record.reserved4 = 9;
    record.progName1 = "A name far longer than fifteen";
    const QByteArray bytes = record.toBytes();
    ASSERT_EQ(bytes.size(), 396);
    EXPECT_EQ(bytes.mid(376, 2), le16(0));
    // Text longer than 15 bytes is cut to its first 15.
    EXPECT_EQ(bytes.mid(298, 15), "A name far long");
    // Untouched text keeps its full width with padding.
    EXPECT_EQ(bytes.mid(313, 15), "WordPad/Word   ");
}

TEST(SettingsRecord, CorrectionsReplaceOutOfRangeValues)
{
    struct Case {
        qsizetype offset;
        qint16 stored;
        qint16 SettingsRecord::*field;
        qint16 expected;
    };
    // Each case stores one value in a new-file record, applies the corrections and checks one
    // field. reminderOff keeps 0 or 1 and otherwise becomes 0. functionKey keeps 1 to 12 and
    // otherwise becomes 1. pictureCounter keeps up to 20 and otherwise becomes 0. browseSpeed
    // turns 3 and -1 into 1 but keeps 0. reserved2 turns 2 and 10 into 5 but keeps 9. modemPort
    // keeps 7 but not 8, and currentPalette keeps 2 but not 3.
    const Case cases[] = {
        {284, 7, &SettingsRecord::reminderOff, 0}, // the new-file value is 1, the fallback 0
        {284, 1, &SettingsRecord::reminderOff, 1},
        {374, 0, &SettingsRecord::functionKey, 1},
        {374, 13, &SettingsRecord::functionKey, 1},
        {374, 12, &SettingsRecord::functionKey, 12},
        {372, 57, &SettingsRecord::pictureCounter, 0},
        {372, 20, &SettingsRecord::pictureCounter, 20},
        {12, 3, &SettingsRecord::browseSpeed, 1},
        {12, -1, &SettingsRecord::browseSpeed, 1},
        {12, 0, &SettingsRecord::browseSpeed, 0},
        {290, 2, &SettingsRecord::reserved2, 5},
        {290, 10, &SettingsRecord::reserved2, 5},
        {290, 9, &SettingsRecord::reserved2, 9},
        {394, 8, &SettingsRecord::modemPort, 0},
        {394, 7, &SettingsRecord::modemPort, 7},
        {382, 3, &SettingsRecord::currentPalette, 0},
        {382, 2, &SettingsRecord::currentPalette, 2},
        {270, 2, &SettingsRecord::autoMinimize, 0},
        {392, -1, &SettingsRecord::largeEditFont, 0},
        {286, 5, &SettingsRecord::firstUseDone, 5}, // never corrected
        {0, 150, &SettingsRecord::library, 150},    // replaced later from LastLib.dat
    };
    for (const Case& c : cases) {
        // A fresh new-file record each time, so only the one stored value differs.
        QByteArray bytes = newFileBytes();
        putShort(bytes, c.offset, c.stored);
        SettingsRecord record = SettingsRecord::fromBytes(bytes);
        record.applyCorrections();
        EXPECT_EQ(record.*c.field, c.expected) << "offset " << c.offset << " stored " << c.stored;
    }
}

TEST(SettingsRecord, DataFolderPathIsTrimmedAndAPathWithoutSeparatorIsReplaced)
{
    // Trailing padding is trimmed. A path containing neither '/' nor '\\', whether empty, all NULs
    // or a plain word, becomes "Default Folder".
    const struct {
        QByteArray stored;
        QByteArray expected;
    } cases[] = {
        {"Data", "Default Folder"},
        {"", "Default Folder"},
        {QByteArray(256, '\0'), "Default Folder"},
        {"Default Folder", "Default Folder"},
        {"/home/me/clips", "/home/me/clips"},
        {"D:\\Clips", "D:\\Clips"},
    };
    for (const auto& c : cases) {
        QByteArray bytes = newFileBytes();
        // The stored path fills the whole 256-byte field with space padding.
        bytes.replace(14, 256, c.stored + QByteArray(256 - c.stored.size(), ' '));
        SettingsRecord record = SettingsRecord::fromBytes(bytes);
        record.applyCorrections();
        EXPECT_EQ(record.dataFolderPath, c.expected);
    }
}

TEST(SettingsRecord, WindowPositionRule)
{
    // On the 19200 by 14400 twip screen, a negative coordinate becomes 0 without counting as a
    // move. A top above 14400 - 1000 = 13400 or a left above 19200 - 1000 = 18200 sets both to 0,
    // and the call returns true.
    const struct {
        qint32 top, left;
        qint32 expectedTop, expectedLeft;
        bool moved;
    } cases[] = {
        {-300, 500, 0, 500, false},
        {-5, -5, 0, 0, false},
        {13400, 18200, 13400, 18200, false}, // exactly 1000 twips from both edges
        {13401, 0, 0, 0, true},
        {100, 18201, 0, 0, true},
        {-300, 18201, 0, 0, true},
    };
    for (const auto& c : cases) {
        SettingsRecord record;
        record.windowTop = c.top;
        record.windowLeft = c.left;
        EXPECT_EQ(record.applyWindowPositionRule(kScreen), c.moved) << c.top << "," << c.left;
        EXPECT_EQ(record.windowTop, c.expectedTop);
        EXPECT_EQ(record.windowLeft, c.expectedLeft);
    }
}

TEST(SettingsRecord, LoadCorrectsInMemoryAndSavesOnlyAMovedWindow)
{
    TempFolder app;
    QByteArray stored = newFileBytes();
    // Top -300 is raised to 0 without a move, and reminderOff 7 is corrected to 0, so nothing is
    // written.
    stored.replace(4, 4, le32(-300));
    stored.replace(8, 4, le32(500));
    putShort(stored, 284, 7);
    app.write("ClipZarn.ini", stored);
    SettingsRecord record = loadSettings(app.path(), kScreen);
    EXPECT_EQ(record.windowTop, 0);
    EXPECT_EQ(record.windowLeft, 500);
    EXPECT_EQ(record.reminderOff, 0);
    EXPECT_EQ(app.read("ClipZarn.ini"), stored); // until the next save

    // Top 20000 exceeds 13400, so the window is moved and the record is saved with its
    // corrections.
    stored.replace(4, 4, le32(20000));
    app.write("ClipZarn.ini", stored);
    record = loadSettings(app.path(), kScreen);
    EXPECT_EQ(record.windowTop, 0);
    EXPECT_EQ(record.windowLeft, 0);
    const QByteArray saved = app.read("ClipZarn.ini");
    EXPECT_EQ(saved.mid(4, 8), le32(0) + le32(0));
    EXPECT_EQ(saved.mid(284, 2), le16(0)); // the corrections went with that save
}

TEST(SettingsRecord, ShortAndLongFilesReadOnlyTheRecordsBytes)
{
    TempFolder app;
    // 14 bytes: Library, Reserved1, the window position and BrowseSpeed; then it ends.
    const QByteArray shortFile = le16(42) + le16(0) + le32(100) + le32(200) + le16(2);
    app.write("ClipZarn.ini", shortFile);
    SettingsRecord record = loadSettings(app.path(), kScreen);
    EXPECT_EQ(record.library, 42);
    EXPECT_EQ(record.windowTop, 100);
    EXPECT_EQ(record.browseSpeed, 2);
    // Fields past the end keep their new-file values; browseSpeed 2 is in range, so it stands.
    EXPECT_EQ(record.dataFolderPath, "Default Folder");
    EXPECT_EQ(record.reminderOff, 1);
    EXPECT_EQ(record.functionKey, 1);
    // A short file is read but not completed.
    EXPECT_EQ(app.read("ClipZarn.ini"), shortFile);

    // A field cut by the end of the file keeps its new-file value.
    record = SettingsRecord::fromBytes(le16(3) + le16(0) + le16(-1));
    EXPECT_EQ(record.library, 3);
    // Only 2 of windowTop's 4 bytes are present, so it keeps the new-file 0.
    EXPECT_EQ(record.windowTop, 0);

    QByteArray longFile = newFileBytes();
    putShort(longFile, 394, 3);
    // 100 extra bytes after the record.
    longFile += QByteArray(100, '\x07');
    app.write("ClipZarn.ini", longFile);
    record = loadSettings(app.path(), kScreen);
    EXPECT_EQ(record.modemPort, 3);
    // Only the first 396 bytes are read; the extra bytes are not part of the record.
    EXPECT_EQ(record.toBytes(), longFile.left(396));
}

TEST(SettingsRecord, RandomBytesLoadIntoValidOptions)
{
    // A fixed seed, so every run sees the same 200 inputs of 0 to 499 bytes each.
    QRandomGenerator random(1234);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes(random.bounded(0, 500), '\0');
        for (char& b : bytes)
            b = char(random.bounded(256));
        SettingsRecord record = SettingsRecord::fromBytes(bytes);
        record.applyCorrections();
        record.applyWindowPositionRule(kScreen);
        EXPECT_TRUE(record.functionKey >= 1 && record.functionKey <= 12);
        EXPECT_TRUE(record.browseSpeed >= 0 && record.browseSpeed <= 2);
        EXPECT_TRUE(record.pictureCounter >= 0 && record.pictureCounter <= 20);
        // After both rules neither coordinate is negative.
        EXPECT_TRUE(record.windowTop >= 0 && record.windowLeft >= 0);
        EXPECT_EQ(record.toBytes().size(), 396);
    }
}

TEST(SettingsRecord, SaveWritesTheWholeRecordAndReportsFailure)
{
    TempFolder app;
    // A 500-byte file must end up exactly 396 bytes.
    app.write("ClipZarn.ini", QByteArray(500, 'x'));
    SettingsRecord record;
    record.boldFont = 1;
    EXPECT_TRUE(saveSettings(app.path(), record));
    const QByteArray saved = app.read("ClipZarn.ini");
    EXPECT_EQ(saved.size(), 396);
    EXPECT_EQ(saved.mid(282, 2), le16(1));
    // The folder does not exist, so the write fails and saveSettings returns false.
    EXPECT_FALSE(saveSettings(app.file("Missing/"), record));
}

} // namespace
} // namespace tc
