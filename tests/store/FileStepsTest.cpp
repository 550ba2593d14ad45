#include "store/FileSteps.h"
#include "store/StorePaths.h"
#include "support/FailingFolderSync.h"
#include "support/LittleEndian.h"
#include "support/TempFolder.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <map>

namespace tc {
namespace {

using test::le32;
using test::TempFolder;

// Every file under a folder with its bytes, by path relative to the folder.
using Snapshot = std::map<QString, QByteArray>;

Snapshot snapshot(const QString& folder)
{
    Snapshot files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files[path.mid(folder.size())] = file.readAll();
    }
    return files;
}

// A data folder with a full clipboard column of `slotCount` slots, a capture's scratch files and
// a palette.
struct Store {
    TempFolder dir;
    QString data = dir.path() + "Data/";
    QString clips = clipboardFolderOf(data);
    QString library = libraryFolderOf(data, 0);
    int slotCount;

    explicit Store(int slotCount = kSlotsPerColumn) : slotCount(slotCount)
    {
        for (int n = 0; n < slotCount; ++n) {
            test::writeFile(clipboardClipPaths(clips, n).clipFile, "img" + QByteArray::number(n));
            test::writeFile(clipboardClipPaths(clips, n).thumbFile, "tmb" + QByteArray::number(n));
        }
        for (int n = 0; n < 5; ++n) {
            test::writeFile(paletteClipPaths(clips, 1, n).clipFile, "pal-img" + QByteArray::number(n));
            test::writeFile(paletteClipPaths(clips, 1, n).thumbFile, "pal-tmb" + QByteArray::number(n));
        }
        test::writeFile(clips + "Capture.tmp", "new-img");
        test::writeFile(clips + "CaptureThumb.tmp", "new-tmb");
        QDir().mkpath(library);
    }

    // The capture of a full column, newest first: the oldest clip goes, every clip moves
    // one slot down, the scratch files become slot 0.
    QList<FileStep> captureFirstOrder() const
    {
        QList<FileStep> steps = removeClipSteps(clipboardClipPaths(clips, slotCount - 1));
        for (int j = slotCount - 2; j >= 0; --j)
            steps << moveClipSteps(clipboardClipPaths(clips, j), clipboardClipPaths(clips, j + 1));
        const ClipPaths slot0 = clipboardClipPaths(clips, 0);
        steps << moveStep(clips + "Capture.tmp", slot0.clipFile) << moveStep(clips + "CaptureThumb.tmp", slot0.thumbFile);
        return steps;
    }
    // The same capture with the column shifted through scratch names, as the program does it.
    QList<FileStep> captureFirstShift() const
    {
        QList<ClipMove> moves;
        for (int j = slotCount - 2; j >= 0; --j)
            moves.append({clipboardClipPaths(clips, j), clipboardClipPaths(clips, j + 1)});
        moves.append({{clips + "Capture.tmp", clips + "CaptureThumb.tmp"}, clipboardClipPaths(clips, 0)});
        return moveClipsSteps(moves);
    }
    // A clip deleted from the middle of the column, the clips behind it closing up.
    QList<FileStep> closeUp() const
    {
        QList<ClipMove> moves;
        for (int j = 2; j < slotCount - 1; ++j)
            moves.append({clipboardClipPaths(clips, j + 1), clipboardClipPaths(clips, j)});
        return moveClipsSteps(moves);
    }
    // A palette column moved into an empty group: copies, then the sources removed.
    QList<FileStep> paletteColumnMove() const
    {
        QList<FileStep> steps;
        for (int n = 0; n < 5; ++n)
            steps << copyClipSteps(paletteClipPaths(clips, 1, n), groupClipPaths(library, 3, n));
        for (int n = 0; n < 5; ++n)
            steps << removeClipSteps(paletteClipPaths(clips, 1, n));
        return steps;
    }
};

// Every slot holds both of its files or neither.
void expectWholePairs(const Snapshot& files)
{
    for (const auto& [name, bytes] : files) {
        QString partner = name;
        if (name.endsWith(".img"))
            partner.replace(name.size() - 3, 3, "tmb");
        else if (name.endsWith(".tmb"))
            partner.replace(name.size() - 3, 3, "img");
        else if (name.contains("/Group"))
            partner.replace("/Group", "/Thumb");
        else if (name.contains("/Thumb"))
            partner.replace("/Thumb", "/Group");
        else
            continue;
        EXPECT_TRUE(files.count(partner)) << name.toStdString() << " without " << partner.toStdString();
    }
}

struct Plan {
    const char* name;
    QList<FileStep> (Store::*steps)() const;
};
constexpr Plan kPlans[] = {
    {"capture into a full column", &Store::captureFirstOrder},
    {"capture into a full column, shifted through scratch names", &Store::captureFirstShift},
    {"clip deleted, the column closing up", &Store::closeUp},
    {"palette column moved to a group", &Store::paletteColumnMove},
};

TEST(FileSteps, AChangeRunWholeMovesEveryClipAndLeavesNoJournal)
{
    Store store;
    ASSERT_TRUE(runFileSteps(store.data, store.captureFirstOrder()).done);
    const Snapshot files = snapshot(store.data);
    EXPECT_EQ(files.at("Clips/Clip0.img"), "new-img");
    EXPECT_EQ(files.at("Clips/Clip0.tmb"), "new-tmb");
    EXPECT_EQ(files.at("Clips/Clip29.img"), "img28");
    EXPECT_EQ(files.at("Clips/Clip29.tmb"), "tmb28");
    EXPECT_EQ(files.at("Clips/Clip1.tmb"), "tmb0");
    EXPECT_FALSE(files.count("Clips/Capture.tmp"));
    EXPECT_FALSE(files.count(kJournalFileName));
    expectWholePairs(files);
}

TEST(FileSteps, AShiftThroughScratchNamesEndsAsTheOneByOneShift)
{
    Store oneByOne;
    Store shifted;
    ASSERT_TRUE(runFileSteps(oneByOne.data, oneByOne.captureFirstOrder()).done);
    ASSERT_TRUE(runFileSteps(shifted.data, shifted.captureFirstShift()).done);
    EXPECT_EQ(snapshot(shifted.data), snapshot(oneByOne.data));
}

// Each mark costs a disk sync on the window's thread: a full column shifted for a capture
// must not cost one per file.
TEST(FileSteps, AFullColumnShiftMarksItsProgressOncePerPhase)
{
    const Store store;
    EXPECT_LE(progressMarks(store.captureFirstShift()).size(), 3);
    EXPECT_LE(progressMarks(store.closeUp()).size(), 3);
    // A removal, then a move onto the removed name: a replay from before the removal would
    // remove the moved clip.
    const ClipPaths slot0 = clipboardClipPaths(store.clips, 0);
    const QList<FileStep> steps = {removeStep(slot0.clipFile), removeStep(slot0.thumbFile),
                                   moveStep(store.clips + "Capture.tmp", slot0.clipFile)};
    EXPECT_EQ(progressMarks(steps), QList<qsizetype>{2});
}

// Kills the change of `plan` after each of its steps in turn (also between a step's mark and
// the step, for a journal that marked every step), replays it, and expects the store exactly as
// the change run whole leaves it: no clip lost or doubled.
void expectEveryCrashFinished(const Plan& plan, int slotCount)
{
    Snapshot whole;
    {
        Store store(slotCount);
        ASSERT_TRUE(runFileSteps(store.data, (store.*plan.steps)()).done);
        whole = snapshot(store.data);
    }
    Store sizer(slotCount);
    const qsizetype steps = (sizer.*plan.steps)().size();
    for (qsizetype k = 0; k <= steps; ++k) {
        for (const bool markedNext : {false, true}) {
            SCOPED_TRACE(std::string(plan.name) + ", crash after step " + std::to_string(k)
                         + (markedNext ? ", next step marked" : ""));
            Store store(slotCount);
            const QList<FileStep> planned = (store.*plan.steps)();
            {
                FileJournal journal;
                ASSERT_TRUE(journal.begin(store.data, planned));
                for (qsizetype i = 0; i < k; ++i)
                    ASSERT_TRUE(journal.runStep(i));
                if (markedNext && k < steps) {
                    // Killed after the progress was written, before the step itself;
                    // a copy leaves its half-written scratch file.
                    QFile file(store.data + kJournalFileName);
                    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                    file.seek(4);
                    file.write(le32(qint32(k)));
                    if (planned[k].kind == FileStep::Kind::Copy)
                        test::writeFile(planned[k].to + ".part", "half");
                }
            } // the journal is left behind, as a kill leaves it
            EXPECT_EQ(replayJournal(store.data), JournalReplay::Finished);
            const Snapshot files = snapshot(store.data);
            EXPECT_EQ(files, whole);
            expectWholePairs(files);
        }
    }
}

// (A short column keeps the number of cases small; the journal does not care how long the
// column is.)
TEST(FileSteps, ACrashAtAnyPointIsFinishedByTheReplay)
{
    for (const Plan& plan : kPlans)
        expectEveryCrashFinished(plan, 6);
}

TEST(FileSteps, ACrashAtAnyStepOfAFullColumnShiftIsFinishedByTheReplay)
{
    expectEveryCrashFinished(kPlans[1], kSlotsPerColumn);
}

TEST(FileSteps, NoJournalMeansNothingToDo)
{
    Store store;
    const Snapshot before = snapshot(store.data);
    EXPECT_EQ(replayJournal(store.data), JournalReplay::None);
    EXPECT_EQ(snapshot(store.data), before);
}

TEST(FileSteps, AFailedStepTakesBackTheMovesBeforeItAndNamesTheFile)
{
    Store store;
    const QString clip0 = clipboardClipPaths(store.clips, 0).clipFile;
    const QString clip1 = clipboardClipPaths(store.clips, 1).clipFile;
    const QList<FileStep> steps = {
        moveStep(clip0, store.data + "Lib0/Group0.0"),
        moveStep(clip1, store.data + "Lib7/Group0.0"), // no such folder
        removeStep(clipboardClipPaths(store.clips, 2).clipFile),
    };
    const Snapshot before = snapshot(store.data);
    const StepsResult result = runFileSteps(store.data, steps);
    EXPECT_FALSE(result.done);
    EXPECT_FALSE(result.unsynced);
    EXPECT_TRUE(result.movesTakenBack);
    EXPECT_EQ(result.failedFile, clip1);
    EXPECT_EQ(snapshot(store.data), before);
}

// A clip parked under its scratch name when a later step fails goes back to its slot, where the
// column shows it, rather than staying hidden until the next shift clears the scratch names.
TEST(FileSteps, AShiftThatFailsHalfwayPutsEveryClipBack)
{
    Store store(4);
    QList<ClipMove> moves;
    for (int j = 2; j >= 0; --j)
        moves.append({clipboardClipPaths(store.clips, j), clipboardClipPaths(store.clips, j + 1)});
    // The last clip's target cannot be reached: the step fails after the others were placed.
    moves.append({clipboardClipPaths(store.clips, 3), groupClipPaths(store.data + "Lib7/", 0, 0)});
    const QList<FileStep> steps = moveClipsSteps(moves);
    const Snapshot before = snapshot(store.data);
    const StepsResult result = runFileSteps(store.data, steps);
    ASSERT_FALSE(result.done);
    EXPECT_GT(result.stepsDone, steps.size() / 2); // into the placing phase
    EXPECT_EQ(result.failedFile, clipboardClipPaths(store.clips, 3).clipFile) << "named as the user knows it";
    EXPECT_TRUE(result.movesTakenBack);
    EXPECT_EQ(snapshot(store.data), before);
}

// Every step done, but the folder holding the new names cannot be synced: not done, and said so
// apart from a step that failed, naming the folder.
TEST(FileSteps, AFolderThatCannotBeSyncedAfterTheStepsIsToldApartFromAFailedStep)
{
    Store store;
    const QList<FileStep> steps = store.captureFirstOrder();
    StepsResult result;
    {
        const test::FailingFolderSync failing(1); // the journal's folder syncs, the column's not
        result = runFileSteps(store.data, steps);
    }
    EXPECT_FALSE(result.done);
    EXPECT_TRUE(result.unsynced);
    EXPECT_EQ(result.stepsDone, steps.size());
    EXPECT_EQ(QDir(result.failedFile), QDir(store.clips));
    EXPECT_EQ(store.dir.read("Data/Clips/Clip0.img"), "new-img");
    EXPECT_FALSE(store.dir.exists(QString("Data/") + kJournalFileName));
}

TEST(FileSteps, AStepOutsideTheDataFolderIsNeverRecordedNorRun)
{
    Store store;
    store.dir.write("Outside.txt", "keep");
    const Snapshot before = snapshot(store.dir.path());
    const QList<FileStep> steps = {removeStep(clipboardClipPaths(store.clips, 0).clipFile),
                                   removeStep(store.dir.file("Outside.txt"))};
    EXPECT_FALSE(runFileSteps(store.data, steps).done);
    EXPECT_EQ(snapshot(store.dir.path()), before);
}

// Journal bytes for hand-made steps: kind, then each path as 16-bit length and bytes.
QByteArray journalBytes(quint32 progress, quint32 count, const QByteArray& steps)
{
    return QByteArray("TCJ1") + le32(qint32(progress)) + le32(qint32(count)) + steps;
}

QByteArray stepBytes(quint8 kind, const QByteArray& from, const QByteArray& to)
{
    return QByteArray(1, char(kind)) + test::le16(qint16(from.size())) + from + test::le16(qint16(to.size())) + to;
}

TEST(FileSteps, ADamagedOrHostileJournalIsRemovedWithoutTouchingAnyFile)
{
    const QByteArray remove0 = stepBytes(3, "Clips/Clip0.img", "");
    const QByteArray valid = journalBytes(0, 1, remove0);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const QList<Case> cases = {
        {"empty", ""},
        {"wrong magic", "XXXX" + valid.mid(4)},
        {"count beyond the bytes", journalBytes(0, 2, remove0)},
        {"huge count", journalBytes(0, 0xFFFFFFFF, remove0)},
        {"progress beyond the count", journalBytes(2, 1, remove0)},
        {"bytes after the last step", valid + "x"},
        {"unknown kind", journalBytes(0, 1, stepBytes(9, "Clips/Clip0.img", ""))},
        {"a removal with a target", journalBytes(0, 1, stepBytes(3, "Clips/Clip0.img", "Clips/Clip1.img"))},
        {"a move without a target", journalBytes(0, 1, stepBytes(1, "Clips/Clip0.img", ""))},
        {"path length past the end", journalBytes(0, 1, QByteArray(1, 3) + test::le16(-1) + "Clips")},
        {"absolute path", journalBytes(0, 1, stepBytes(3, "/tmp/Outside.txt", ""))},
        {"up out of the folder", journalBytes(0, 1, stepBytes(3, "../Outside.txt", ""))},
        {"up inside a path", journalBytes(0, 1, stepBytes(1, "Clips/Clip0.img", "Clips/../../Outside.txt"))},
        {"empty component", journalBytes(0, 1, stepBytes(3, "Clips//Clip0.img", ""))},
        {"dot component", journalBytes(0, 1, stepBytes(3, "./Clips/Clip0.img", ""))},
        {"backslash", journalBytes(0, 1, stepBytes(3, "Clips\\..\\Clip0.img", ""))},
        {"NUL in a path", journalBytes(0, 1, stepBytes(3, QByteArray("Clips/Clip0.img\0x", 17), ""))},
        {"a good step before a hostile one",
         journalBytes(0, 2, remove0 + stepBytes(1, "Clips/Clip1.img", "../Outside.txt"))},
        {"larger than any change", valid + QByteArray(5 * 1024 * 1024, 'x')},
    };
    Store store;
    store.dir.write("Outside.txt", "keep");
    const Snapshot before = snapshot(store.dir.path());
    const QString journal = QString("Data/") + kJournalFileName;
    for (const Case& c : cases) {
        store.dir.write(journal, c.bytes);
        EXPECT_EQ(replayJournal(store.data), JournalReplay::Refused) << c.what;
        EXPECT_EQ(snapshot(store.dir.path()), before) << c.what;
    }
    for (qsizetype cut = 0; cut < valid.size(); ++cut) {
        // A journal cut short while it was written: no step of it has run yet.
        store.dir.write(journal, valid.left(cut));
        EXPECT_EQ(replayJournal(store.data), JournalReplay::Refused) << "cut at " << cut;
    }
    EXPECT_EQ(snapshot(store.dir.path()), before);
}

TEST(FileSteps, RandomJournalsAreRefusedSafely)
{
    Store store;
    store.dir.write("Outside.txt", "keep");
    const Snapshot before = snapshot(store.dir.path());
    QRandomGenerator random(20261213);
    for (int i = 0; i < 300; ++i) {
        QByteArray bytes(int(random.bounded(200)), '\0');
        for (char& c : bytes)
            c = char(random.bounded(256));
        // Half of them pass the magic and a small count, to reach the step reader.
        if (i % 2)
            bytes = journalBytes(random.bounded(3), random.bounded(4), bytes);
        store.dir.write(QString("Data/") + kJournalFileName, bytes);
        EXPECT_EQ(replayJournal(store.data), JournalReplay::Refused);
    }
    EXPECT_EQ(snapshot(store.dir.path()), before);
}

TEST(FileSteps, EncodingReadsBackTheSameSteps)
{
    Store store;
    const QList<FileStep> steps = store.paletteColumnMove() + store.captureFirstOrder();
    const std::optional<QByteArray> bytes = encodeJournal(store.data, steps);
    ASSERT_TRUE(bytes);
    const std::optional<DecodedJournal> decoded = decodeJournal(store.data, *bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->progress, 0u);
    EXPECT_EQ(decoded->steps, steps);
}

} // namespace
} // namespace tc
