/*
 * Checks that the store's readers, a copy step and the library search treat a special file
 * standing under a store file's name (each kind in test::kSpecialFiles, made by
 * test::makeSpecialFile) as they treat a missing file, and that none of them blocks on it. Each
 * reader in kReaders first runs in an empty folder to get its missing-file answer. It then runs
 * over every special file kind, and both answers must be equal. Every run goes through
 * test::resultWithin, and an empty result counts as a call still running. Readers turn what they
 * got into bytes, so one EXPECT_EQ compares all of them.
 */
#include "store/ClipFile.h"
#include "store/ClipThumbFile.h"
#include "store/FileSteps.h"
#include "store/NameFiles.h"
#include "store/SelectionFiles.h"
#include "store/SettingsRecord.h"
#include "store/StoreFile.h"
#include "store/ThumbSearch.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>

namespace tc {
namespace {

using test::TempFolder;

// One reader of a store file, and what it made of it, as bytes to compare.
struct Reader {
    // Label of the reader, shown in the failure message and in the scoped trace.
    const char* what;
    QString file; // in the folder, which serves as program, data and library folder at once
    // Gets the folder and the full path of the file in it. Readers that work by folder ignore the
    // path, and readers that work by file ignore the folder.
    std::function<QByteArray(const QString& folder, const QString& path)> read;
};

// Turns a success flag into bytes, so boolean results compare like every other reader's bytes.
QByteArray flag(bool value)
{
    return value ? "yes" : "no";
}

// Joins the byte form of each record in order, so an empty list gives empty bytes.
QByteArray names(const QList<NameRecord>& records)
{
    QByteArray bytes;
    for (const NameRecord& record : records)
        bytes += record.toBytes();
    return bytes;
}

// Each entry gives the file name the special file is made under, then a lambda that reads it. A
// failed read falls back to "-" or to a flag, so failure itself becomes bytes that can be
// compared.
const QList<Reader> kReaders = {
    {"companion file name", "Clip1.tmb",
     [](const QString&, const QString& path) { return readClipTrailer(path).value_or(ClipTrailer{"-"}).name; }},
    {"companion file body", "Clip1.tmb",
     [](const QString&, const QString& path) { return readClipBody(path).value_or("-"); }},
    {"companion file stored name", "Clip1.tmb",
     [](const QString&, const QString& path) { return readTrailerBytes(path).value_or("-"); }},
    {"companion file searched", "Thumb3.1",
     [](const QString&, const QString& path) {
         // readThumbForSearch fills this buffer in place. Only its returned flag decides between
         // these bytes and "-".
         QByteArray bytes;
         return readThumbForSearch(SearchFolder(), QFile::encodeName(path), bytes) ? bytes : QByteArray("-");
     }},
    {"companion file copied with a new name", "Clip1.tmb",
     [](const QString& folder, const QString& path) {
         // Only whether the copy succeeded is compared. The copy goes to Copy.tmb in the same
         // folder.
         return flag(copyWithTrailer(path, folder + "Copy.tmb", captureTrailer("new")));
     }},
    {"clip file", "Clip1.img",
     [](const QString&, const QString& path) { return flag(readClipFile(path).has_value()); }},
    {"clip file text", "Clip1.img",
     [](const QString&, const QString& path) { return QByteArray::number(int(readClipTextChecked(path).status)); }},
    {"name file", kLibNamesFile,
     [](const QString&, const QString& path) { return names(readAllNameRecords(path)); }},
    {"name record", kGroupNamesFile,
     [](const QString&, const QString& path) {
         // readNameRecord reports through this pointer whether record 3 existed, and the answer is
         // appended to the record's bytes.
         bool existed = true;
         return readNameRecord(path, 3, &existed).toBytes() + flag(existed);
     }},
    {"old name file", kLibNamesFile,
     [](const QString& folder, const QString&) {
         // Migration returns nothing, so this entry only checks that it finishes over a special
         // file. The empty bytes always compare equal.
         migrateLibraryNameFile(folder);
         return QByteArray();
     }},
    {"old group name file", kGroupNamesFile,
     [](const QString& folder, const QString&) {
         // The same finish-only check, for the group name file.
         migrateGroupNameFile(folder);
         return QByteArray();
     }},
    {"library selection", "LastLib.dat",
     [](const QString& folder, const QString&) { return QByteArray::number(readLibrarySelection(folder, Which::Right)); }},
    {"centre library selection taken from the right", "LastLib.dat",
     [](const QString& folder, const QString&) { return QByteArray::number(readLibrarySelection(folder, Which::Centre)); }},
    {"group selection", "LastGroup2.dat",
     [](const QString& folder, const QString&) { return QByteArray::number(readGroupSelection(folder, Which::Centre)); }},
    {"selection looked at", "LastGroup.dat",
     [](const QString&, const QString& path) { return QByteArray::number(peekSelection(path)); }},
    {"settings at start", kSettingsFileName,
     [](const QString& folder, const QString&) { return loadSettings(folder, QSize(20000, 15000)).toBytes(); }},
    {"settings read", kSettingsFileName,
     [](const QString& folder, const QString&) { return readSettings(folder).toBytes(); }},
    {"journal of a change cut short", kJournalFileName,
     [](const QString& folder, const QString&) {
         // Finished and Failed are folded into one answer. The comparison only asks that the
         // replay ends, not which of the two endings it reached.
         const JournalReplay replay = replayJournal(folder);
         return flag(replay == JournalReplay::Finished || replay == JournalReplay::Failed);
     }},
};

// Whatever stands under a store file's name, a reader never waits on it and makes of it what
// it makes of a missing file.
TEST(SpecialFile, EveryReaderTakesItForAMissingFileAndNeverWaits)
{
    for (const Reader& reader : kReaders) {
        // A fresh empty folder for each reader keeps one reader's writes, such as a migration or
        // the copy, from reaching the next reader.
        TempFolder missing;
        // The missing-file answer, taken the same way, becomes the expected bytes for every
        // special file kind.
        const auto expected = test::resultWithin([&] { return reader.read(missing.path(), missing.file(reader.file)); });
        // If even the missing-file read gives no result in time, comparing against it would mean
        // nothing, so this reader stops here.
        ASSERT_TRUE(expected) << reader.what;
        for (const test::SpecialFile kind : test::kSpecialFiles) {
            SCOPED_TRACE(std::string(reader.what) + " over a " + test::specialFileName(kind));
            // Each kind gets its own folder, so the special file is the only entry under the
            // reader's file name.
            TempFolder folder;
            const QString path = folder.file(reader.file);
            ASSERT_TRUE(test::makeSpecialFile(kind, path));
            // The lambda holds its own copies of the read function, the folder path and the file
            // path rather than references to loop variables.
            const auto read = test::resultWithin([read = reader.read, folder = folder.path(), path] {
                return read(folder, path);
            });
            // No result within the time limit means the reader blocked on the special file. That
            // is reported without comparing.
            if (!read)
                ADD_FAILURE() << "still reading";
            else
                EXPECT_EQ(*read, *expected);
        }
    }
}

// A copy whose source is a special file must report failure and must not leave a partly written
// Clip2.img.
TEST(SpecialFile, ACopyOfOneFailsAndLeavesNothingBehind)
{
    for (const test::SpecialFile kind : test::kSpecialFiles) {
        SCOPED_TRACE(test::specialFileName(kind));
        TempFolder folder;
        ASSERT_TRUE(test::makeSpecialFile(kind, folder.file("Clip1.img")));
        const auto copied = test::resultWithin([folder = folder.path()] {
            // runFileSteps gets the folder and a single copy step. Its done flag must come back
            // false for every special file kind.
            return runFileSteps(folder, {copyStep(folder + "Clip1.img", folder + "Clip2.img")}).done;
        });
        ASSERT_TRUE(copied) << "still copying";
        EXPECT_FALSE(*copied);
        EXPECT_FALSE(folder.exists("Clip2.img"));
    }
}

// Slot 0 of group 3 in library 2 has a named pipe as its companion file, and slot 1 has a readable
// match. The search must pass over the pipe without blocking and find slot 1.
TEST(SpecialFile, ASearchPassesOverOne)
{
    TempFolder data;
    // Both slots have clip files, so group 3 is not passed over for lacking them.
    data.write("Lib2/Group3.0", "clip");
    data.write("Lib2/Group3.1", "clip");
    data.write("Lib2/Thumb3.1", QByteArray("needle") + captureTrailer("needle"));
    ASSERT_TRUE(test::makeSpecialFile(test::SpecialFile::NamedPipe, data.file("Lib2/Thumb3.0")));
    const auto found = test::resultWithin([folder = data.path()] {
        const ThumbMatcher matcher("needle");
        ThumbSearch search(folder, matcher, {});
        ThumbSearch::State state = ThumbSearch::State::Looking;
        // Each lookUntil call gets up to a second, and the loop keeps calling while the state
        // stays Looking.
        while (state == ThumbSearch::State::Looking)
            state = search.lookUntil(QDeadlineTimer(1000));
        // {-1, -1, -1} stands for "no match", so the result can still be compared as a place.
        return state == ThumbSearch::State::Found ? search.place() : LibraryPlace{-1, -1, -1};
    });
    ASSERT_TRUE(found) << "still searching";
    EXPECT_EQ(*found, (LibraryPlace{2, 3, 1}));
}

} // namespace
} // namespace tc
