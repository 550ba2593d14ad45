/*
 * Checks the clip file reader and writer against byte images built by hand. The helpers build the
 * multi-format layout as little-endian 32-bit values: a header of -1 and a record count, then
 * records of id, length-prefixed name and length-prefixed data. Clips are written through
 * ClipFileWriter (append or appendStreamed, then finish) and read back with readClipFile and
 * readClipText. Damaged and random files check that the reader keeps the records before the damage
 * and never returns more bytes than the file holds.
 */
#include "store/ClipFile.h"
#include "support/LittleEndian.h"
#include "support/TempFolder.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace tc {
namespace {

using test::le32;
using test::TempFolder;

// A multi-format record as it sits in the file.
QByteArray record(qint32 id, const QByteArray& name, const QByteArray& data)
{
    // For example, kHtmlRecord is 4 id bytes + 4 length bytes (11) + "HTML Format" + 4 length
    // bytes (8) + "<b>x</b>", 31 bytes in all.
    return le32(id) + le32(qint32(name.size())) + name + le32(qint32(data.size())) + data;
}

QByteArray multiFormat(qint32 count, const QByteArray& records)
{
    // The first long of -1 marks the multi-format layout and the second is the record count.
    // Several cases below set a count that disagrees with the records that follow.
    return le32(-1) + le32(count) + records;
}

// Id 1 with an empty name is the text record; its data keeps the trailing NUL (6 bytes), so
// readClipText must hand it back unchanged.
const QByteArray kTextRecord = record(1, "", QByteArray("hello\0", 6));
const QByteArray kHtmlRecord = record(49161, "HTML Format", "<b>x</b>");

TEST(ClipFile, SkippedFormatNames)
{
    for (const char* name : {"Embed Source", "NATIVE", "Link Source", "ObjectLink", "Object Descriptor",
                             "OLE Private Data", "hole punch"})
        EXPECT_TRUE(isSkippedFormatName(name)) << name;
    // Near misses with a character added, dropped or run together are not skipped, so a name must
    // match whole and not as a prefix.
    for (const char* name : {"", "HTML Format", "Rich Text Format", "Embed Source Descriptor2", "NativeX",
                             "OLEPrivate", "FileName"})
        EXPECT_FALSE(isSkippedFormatName(name)) << name;
}

TEST(ClipFile, WriterWritesRecordsThenTheCount)
{
    TempFolder dir;
    const QString path = dir.file("Clip0.img");
    // Stale content longer than the new clip is written first, so the exact comparison below also
    // shows that the old tail does not survive.
    dir.write("Clip0.img", "stale content that is longer than the new clip ............................");
    ClipFileWriter writer(path);
    ASSERT_TRUE(writer.isOpen());
    EXPECT_TRUE(writer.append({1, "", QByteArray("hello\0", 6)}));
    // The append of a skipped format name succeeds but leaves nothing in the file; the header
    // count of 2 counts only the kept records.
    EXPECT_TRUE(writer.append({49300, "OLE Private Data", "secret"}));
    EXPECT_TRUE(writer.append({49161, "HTML Format", "<b>x</b>"}));
    EXPECT_TRUE(writer.finish());
    // The count in the header equals the records written, which the writer can only know once
    // finish is called.
    EXPECT_EQ(dir.read("Clip0.img").toHex(), multiFormat(2, kTextRecord + kHtmlRecord).toHex());

    const std::optional<ClipContent> content = readClipFile(path);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->layout, ClipLayout::MultiFormat);
    ASSERT_EQ(content->formats.size(), 2);
    EXPECT_EQ(content->formats[1].id, 49161u);
    EXPECT_EQ(content->formats[1].name, "HTML Format");
    EXPECT_EQ(content->formats[1].data, "<b>x</b>");
}

TEST(ClipFile, AnUnfinishedFileReadsAsAClipWithoutFormats)
{
    TempFolder dir;
    {
        ClipFileWriter writer(dir.file("Clip0.img"));
        // The writer goes out of scope without finish. The file still reads as a clip, but with no
        // formats, so a half-written clip never shows partial data.
        writer.append({1, "", "text"});
    }
    const std::optional<ClipContent> content = readClipFile(dir.file("Clip0.img"));
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->formats.isEmpty());
}

TEST(ClipFile, AStreamedRecordIsWrittenOnlyWhenExactlyTheAnnouncedBytesArrive)
{
    // Pieces of 3 bytes of "0123456789", the source stopping after `pieces` of them.
    struct Case {
        const char* what;
        qint64 announced;
        int pieces;
        bool sourceOk;
        StreamedAppend expected;
    };
    // The source gives "0123456789" in pieces of 3, 3, 3 and 1 bytes. Four pieces give 10 bytes,
    // so only an announcement of exactly 10 with a source that reports success is Written. 12 gets
    // too few, 8 gets too many, and a source that returns false after two pieces fails too.
    const Case cases[] = {
        {"whole", 10, 4, true, StreamedAppend::Written},
        {"fewer bytes than announced", 12, 4, true, StreamedAppend::SourceFailed},
        {"more bytes than announced", 8, 4, true, StreamedAppend::SourceFailed},
        {"the owner went away", 10, 2, false, StreamedAppend::SourceFailed},
    };
    const QByteArray data("0123456789");
    for (const Case& c : cases) {
        TempFolder dir;
        const QString path = dir.file("Clip0.img");
        ClipFileWriter writer(path);
        ASSERT_TRUE(writer.append({1, "", QByteArray("hello\0", 6)}));
        const StreamedAppend result
            = writer.appendStreamed({49161, "HTML Format", {}}, c.announced, [&](const RecordSink& sink) {
                  for (int i = 0; i < c.pieces; ++i) {
                      // The last piece is cut short: for i = 3, sliced(9) leaves one byte and
                      // first(min(3, 1)) takes just "9".
                      if (!sink(QByteArrayView(data).sliced(i * 3).first(std::min<qsizetype>(3, data.size() - i * 3))))
                          return false;
                  }
                  return c.sourceOk;
              });
        EXPECT_EQ(result, c.expected) << c.what;
        // After a failed streamed record, finish also fails, so the file is given up rather than
        // left with a partial record.
        EXPECT_EQ(writer.finish(), c.expected == StreamedAppend::Written) << c.what;
        if (c.expected == StreamedAppend::Written)
            EXPECT_EQ(dir.read("Clip0.img").toHex(), multiFormat(2, kTextRecord + record(49161, "HTML Format", data)).toHex());
        else
            EXPECT_TRUE(readClipFile(path)->formats.isEmpty()) << c.what << ": a failed file holds no clip";
    }
}

TEST(ClipFile, WriterInAMissingFolderFails)
{
    TempFolder dir;
    // With the folder missing the writer never opens, and every later call reports failure rather
    // than creating the folder.
    ClipFileWriter writer(dir.file("Missing/Clip0.img"));
    EXPECT_FALSE(writer.isOpen());
    EXPECT_FALSE(writer.append({1, "", "text"}));
    EXPECT_FALSE(writer.finish());
}

TEST(ClipFile, TextOnlyLayoutIsToldByItsSecondLong)
{
    TempFolder dir;
    ASSERT_TRUE(writeTextOnlyClipFile(dir.file("Group1.3"), "edited"));
    EXPECT_EQ(dir.read("Group1.3"), le32(-1) + le32(-1) + le32(6) + "edited");
    // A first long of 5 still gives the text-only layout because the second long is -1: the second
    // long alone decides the layout.
    dir.write("Other.img", le32(5) + le32(-1) + le32(3) + "abc");
    for (const char* name : {"Group1.3", "Other.img"}) {
        const std::optional<ClipContent> content = readClipFile(dir.file(name));
        ASSERT_TRUE(content);
        EXPECT_EQ(content->layout, ClipLayout::TextOnly);
        EXPECT_TRUE(content->formats.isEmpty());
    }
    EXPECT_EQ(readClipFile(dir.file("Other.img"))->text, "abc");
    EXPECT_EQ(readClipText(dir.file("Group1.3")), "edited");
}

TEST(ClipFile, ReadSkipsTheDataOfFormatsThatAreNeverStored)
{
    TempFolder dir;
    // The skipped "Native" record comes first with 3 data bytes. The two records after it still
    // read correctly, so skipping moves past its data by its size.
    dir.write("Clip0.img", multiFormat(3, record(49200, "Native", "xyz") + kTextRecord + kHtmlRecord));
    const std::optional<ClipContent> content = readClipFile(dir.file("Clip0.img"));
    ASSERT_TRUE(content);
    ASSERT_EQ(content->formats.size(), 2);
    EXPECT_EQ(content->formats[0].id, 1u);
    EXPECT_EQ(content->formats[1].name, "HTML Format");
}

TEST(ClipFile, BrokenFilesGiveTheRecordsBeforeTheDamage)
{
    // The largest qint32, used as a length that no file here can hold.
    const qint32 huge = 0x7FFFFFFF;
    struct Case {
        const char* what;
        std::optional<QByteArray> bytes; // nothing: no file
        bool readable;
        int formats;
        QByteArray text;
    };
    // Files shorter than the 8-byte header (0, 4 or 7 bytes) give no clip, while a bare header
    // reads as a clip without formats. In the last case the length 2 takes "ab" and the trailing
    // "c" is ignored.
    const Case cases[] = {
        {"missing file", std::nullopt, false, 0, {}},
        {"empty", QByteArray(), false, 0, {}},
        {"one Long", le32(-1), false, 0, {}},
        {"seven bytes", QByteArray(7, '\xff'), false, 0, {}},
        {"header only", multiFormat(0, {}), true, 0, {}},
        {"negative count", multiFormat(-5, kTextRecord), true, 0, {}},
        {"count larger than the records", multiFormat(huge, kTextRecord + kHtmlRecord), true, 2, {}},
        {"record cut in its data", multiFormat(2, kTextRecord + kHtmlRecord.chopped(3)), true, 1, {}},
        {"record cut in its name", multiFormat(2, kTextRecord + kHtmlRecord.left(12)), true, 1, {}},
        {"record cut in its id", multiFormat(2, kTextRecord + QByteArray(2, '\1')), true, 1, {}},
        {"huge name length", multiFormat(1, le32(1) + le32(huge) + QByteArray(12, 'x')), true, 0, {}},
        {"negative name length", multiFormat(1, le32(1) + le32(-4) + QByteArray(12, 'x')), true, 0, {}},
        {"huge data size", multiFormat(2, kTextRecord + le32(1) + le32(0) + le32(huge) + "abc"), true, 1, {}},
        {"negative data size", multiFormat(2, kTextRecord + le32(1) + le32(0) + le32(-1) + "abc"), true, 1, {}},
        {"skipped record with huge size", multiFormat(2, kTextRecord + record(5, "Native", "").chopped(4) + le32(huge)), true, 1, {}},
        {"text-only without length", le32(-1) + le32(-1), true, 0, {}},
        {"text-only with huge length", le32(-1) + le32(-1) + le32(huge) + "abc", true, 0, {}},
        {"text-only with negative length", le32(-1) + le32(-1) + le32(-3) + "abc", true, 0, {}},
        {"text-only with trailing bytes", le32(-1) + le32(-1) + le32(2) + "abc", true, 0, "ab"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        if (c.bytes)
            dir.write("Clip0.img", *c.bytes);
        const std::optional<ClipContent> content = readClipFile(dir.file("Clip0.img"));
        ASSERT_EQ(content.has_value(), c.readable) << c.what;
        if (!content)
            continue;
        EXPECT_EQ(content->formats.size(), c.formats) << c.what;
        EXPECT_EQ(content->text, c.text) << c.what;
    }
}

// The fixed seed makes each run see the same 300 files.
TEST(ClipFile, RandomBytesNeverReadMoreThanTheFileHolds)
{
    QRandomGenerator random(42);
    TempFolder dir;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes(random.bounded(0, 200), '\0');
        for (char& b : bytes)
            b = char(random.bounded(256));
        // Small numbers in the length fields make long record chains likely.
        for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) {
            // About a third of the 4-byte words are replaced with values from -2 to 11, so length
            // fields often point inside the file and the reader follows long record chains.
            if (random.bounded(3) == 0)
                bytes.replace(i, 4, le32(random.bounded(-2, 12)));
        }
        dir.write("Clip0.img", bytes);
        const std::optional<ClipContent> content = readClipFile(dir.file("Clip0.img"));
        qsizetype total = 0;
        if (content) {
            total += content->text.size();
            for (const FormatRecord& r : content->formats)
                total += r.name.size() + r.data.size();
        }
        // The name, data and text bytes that are returned can never add up to more than the file
        // size, so no length field is trusted beyond the bytes present.
        EXPECT_LE(total, bytes.size());
        const std::optional<QByteArray> text = readClipText(dir.file("Clip0.img"));
        EXPECT_LE(text.value_or(QByteArray()).size(), bytes.size());
    }
}

TEST(ClipFile, ClipTextComesFromTheFirstTextRecordOfAnyLayout)
{
    const qint32 huge = 0x7FFFFFFF;
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<QByteArray> text;
    };
    // In the multi-format case the first id-1 record wins even after HTML, and "second" is
    // ignored. The earlier layout starts with a count other than -1 followed by id, size and data
    // records with no name. A text record cut short gives no text rather than its first bytes.
    const Case cases[] = {
        {"multi-format", multiFormat(3, kHtmlRecord + kTextRecord + record(1, "", "second")), QByteArray("hello\0", 6)},
        {"multi-format without text", multiFormat(1, kHtmlRecord), std::nullopt},
        {"earlier layout", le32(2) + le32(8) + le32(3) + "dib" + le32(1) + le32(5) + "hello", QByteArray("hello")},
        {"earlier layout with huge size", le32(2) + le32(8) + le32(huge) + "dib", std::nullopt},
        {"earlier layout cut in the text", le32(1) + le32(1) + le32(9) + "hel", std::nullopt},
        {"text-only with huge length", le32(-1) + le32(-1) + le32(huge), std::nullopt},
        {"short file", le32(-1), std::nullopt},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("Clip.img", c.bytes);
        EXPECT_EQ(readClipText(dir.file("Clip.img")), c.text) << c.what;
    }
}

} // namespace
} // namespace tc
