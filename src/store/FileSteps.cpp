#include "store/FileSteps.h"

#include "store/DiskSync.h"
#include "store/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <filesystem>

namespace tc {
namespace {

// The journal: magic, the index of the step under way, the count of steps, then per step
// its kind and its two paths (16-bit length and UTF-8 bytes, relative to the data folder).
constexpr char kMagic[] = "TCJ1";
constexpr qsizetype kMagicSize = 4;
constexpr qint64 kProgressOffset = 4;
constexpr qsizetype kHeaderSize = 12;
constexpr qsizetype kMinStepSize = 5; // kind and two lengths
constexpr qsizetype kMaxPathLength = 0xFFFF;
// Far above the largest change (a whole column moved with its source closing up), far below
// anything that would hurt to read.
constexpr qint64 kMaxJournalSize = 4 * 1024 * 1024;
inline constexpr char kScratchSuffix[] = ".part";
inline constexpr char kMovingSuffix[] = ".moving";

void appendU16(QByteArray& bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void appendU32(QByteArray& bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

std::optional<QByteArray> relativePath(const QString& dataFolder, const QString& path)
{
    if (!path.startsWith(dataFolder) || path.size() == dataFolder.size())
        return std::nullopt;
    QByteArray relative = path.mid(dataFolder.size()).toUtf8();
    if (relative.size() > kMaxPathLength)
        return std::nullopt;
    return relative;
}

// A path read from the journal, under the data folder; nothing for one that is absolute,
// steps up with "..", or is not a plain file name in a folder of the store.
std::optional<QString> pathInDataFolder(const QString& dataFolder, const QByteArray& relative)
{
    if (relative.isEmpty() || relative.startsWith('/') || relative.contains('\0') || relative.contains('\\'))
        return std::nullopt;
    for (const QByteArray& part : relative.split('/')) {
        if (part.isEmpty() || part == "." || part == "..")
            return std::nullopt;
    }
    const QString path = dataFolder + QString::fromUtf8(relative);
    if (!QDir::cleanPath(path).startsWith(QDir::cleanPath(dataFolder) + '/'))
        return std::nullopt;
    return path;
}

// Reads the journal front to back, refusing every length that runs past its end.
class JournalReader {
public:
    explicit JournalReader(const QByteArray& bytes) : bytes_(bytes) {}

    qsizetype remaining() const { return bytes_.size() - pos_; }

    std::optional<quint8> u8() { return fixed<quint8>(); }
    std::optional<quint16> u16() { return fixed<quint16>(); }
    std::optional<quint32> u32() { return fixed<quint32>(); }
    std::optional<QByteArray> text()
    {
        const std::optional<quint16> length = u16();
        if (!length || *length > remaining())
            return std::nullopt;
        const QByteArray bytes = bytes_.mid(pos_, *length);
        pos_ += *length;
        return bytes;
    }

private:
    template <typename T> std::optional<T> fixed()
    {
        if (qsizetype(sizeof(T)) > remaining())
            return std::nullopt;
        const T value = qFromLittleEndian<T>(bytes_.constData() + pos_);
        pos_ += qsizetype(sizeof(T));
        return value;
    }

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

bool isKnownKind(quint8 kind)
{
    return kind == quint8(FileStep::Kind::Move) || kind == quint8(FileStep::Kind::Copy)
        || kind == quint8(FileStep::Kind::Remove);
}

std::filesystem::path nativePath(const QString& path)
{
#ifdef _WIN32
    // The wide name: a narrow one would be read in the ANSI code page.
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

bool exists(const QString& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(nativePath(path), error));
}

bool doStep(const FileStep& step)
{
    switch (step.kind) {
    case FileStep::Kind::Move:
        return !exists(step.from) || replaceFile(step.from, step.to);
    case FileStep::Kind::Copy: {
        if (!exists(step.from))
            return true;
        // A copy cut short stays under the scratch name; the target is never half written.
        const QString scratch = step.to + kScratchSuffix;
        deleteStoreFile(scratch);
        if (copyStoreFile(step.from, scratch) && syncFile(scratch) && replaceFile(scratch, step.to))
            return true;
        deleteStoreFile(scratch);
        return false;
    }
    case FileStep::Kind::Remove:
        deleteStoreFile(step.from);
        return !exists(step.from);
    }
    return false;
}

// True when `step` touches a path that a step since the last mark touched: a replay starting
// at that mark would do the earlier step again over what this one did, so the progress is
// marked before it. Counts the step's paths as touched since the mark.
bool needsMark(QSet<QString>& touchedSinceMark, const FileStep& step)
{
    const bool clash = touchedSinceMark.contains(step.from) || (!step.to.isEmpty() && touchedSinceMark.contains(step.to));
    if (clash)
        touchedSinceMark.clear();
    touchedSinceMark.insert(step.from);
    if (!step.to.isEmpty())
        touchedSinceMark.insert(step.to);
    return clash;
}

// Does step `index` of the open journal, marking it first where needed. The mark is on the disk
// before the step: a replay that started at an earlier mark could undo what moved since.
bool markAndRun(QFile& journal, const QList<FileStep>& steps, qsizetype index, QSet<QString>& touchedSinceMark)
{
    if (needsMark(touchedSinceMark, steps[index])) {
        char progress[4];
        qToLittleEndian(quint32(index), progress);
        if (!journal.seek(kProgressOffset) || journal.write(progress, 4) != 4 || !syncFile(journal))
            return false;
    }
    return doStep(steps[index]);
}

// The folders whose names the steps changed reach the disk, before the journal that could
// redo them goes. Nothing when they did; otherwise the folder that could not be synced.
std::optional<QString> syncStepFolders(const QList<FileStep>& steps)
{
    QSet<QString> folders;
    for (const FileStep& step : steps) {
        folders.insert(QFileInfo(step.from).path());
        if (!step.to.isEmpty())
            folders.insert(QFileInfo(step.to).path());
    }
    for (const QString& folder : std::as_const(folders)) {
        if (!syncFolder(folder))
            return folder;
    }
    return std::nullopt;
}

// The scratch name a clip's file is moved to on its way to its target.
QString movingName(const QString& path)
{
    return path + kMovingSuffix;
}

// The file the user knows, for a file under its scratch name.
QString clipFileOf(const QString& path)
{
    return path.endsWith(kMovingSuffix) ? path.chopped(qsizetype(sizeof(kMovingSuffix)) - 1) : path;
}

} // namespace

FileStep moveStep(const QString& from, const QString& to)
{
    return {FileStep::Kind::Move, from, to};
}

FileStep copyStep(const QString& from, const QString& to)
{
    return {FileStep::Kind::Copy, from, to};
}

FileStep removeStep(const QString& path)
{
    return {FileStep::Kind::Remove, path, {}};
}

QList<FileStep> removeClipSteps(const ClipPaths& clip)
{
    return {removeStep(clip.clipFile), removeStep(clip.thumbFile)};
}

QList<FileStep> moveClipSteps(const ClipPaths& from, const ClipPaths& to)
{
    QList<FileStep> steps = removeClipSteps(to);
    steps << moveStep(from.clipFile, to.clipFile) << moveStep(from.thumbFile, to.thumbFile);
    return steps;
}

QList<FileStep> copyClipSteps(const ClipPaths& from, const ClipPaths& to)
{
    QList<FileStep> steps = removeClipSteps(to);
    steps << copyStep(from.thumbFile, to.thumbFile) << copyStep(from.clipFile, to.clipFile);
    return steps;
}

QList<FileStep> moveClipsSteps(const QList<ClipMove>& moves)
{
    QSet<QString> sources;
    for (const ClipMove& move : moves)
        sources.insert(move.from.clipFile);
    QList<FileStep> emptied, parked, placed, dropped;
    const auto park = [&emptied, &parked](const ClipPaths& clip) {
        const ClipPaths moving{movingName(clip.clipFile), movingName(clip.thumbFile)};
        // The scratch names are emptied first, so that a file the clip lacks leaves none behind.
        emptied << removeClipSteps(moving);
        parked << moveStep(clip.clipFile, moving.clipFile) << moveStep(clip.thumbFile, moving.thumbFile);
        return moving;
    };
    for (const ClipMove& move : moves) {
        const ClipPaths moving = park(move.from);
        placed << moveStep(moving.clipFile, move.to.clipFile) << moveStep(moving.thumbFile, move.to.thumbFile);
        // A clip that no other clip leaves room for goes last, so that a change cut short can
        // still put it back.
        if (!sources.contains(move.to.clipFile))
            dropped << removeClipSteps(park(move.to));
    }
    return emptied + parked + placed + dropped;
}

QList<qsizetype> progressMarks(const QList<FileStep>& steps)
{
    QList<qsizetype> marks;
    QSet<QString> touchedSinceMark;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (needsMark(touchedSinceMark, steps[i]))
            marks.append(i);
    }
    return marks;
}

std::optional<QByteArray> encodeJournal(const QString& dataFolder, const QList<FileStep>& steps)
{
    QByteArray bytes(kMagic, kMagicSize);
    appendU32(bytes, 0);
    appendU32(bytes, quint32(steps.size()));
    for (const FileStep& step : steps) {
        const std::optional<QByteArray> from = relativePath(dataFolder, step.from);
        const bool hasTarget = step.kind != FileStep::Kind::Remove;
        const std::optional<QByteArray> to = hasTarget ? relativePath(dataFolder, step.to) : QByteArray();
        if (!from || !to)
            return std::nullopt;
        bytes.append(char(step.kind));
        appendU16(bytes, quint16(from->size()));
        bytes.append(*from);
        appendU16(bytes, quint16(to->size()));
        bytes.append(*to);
    }
    if (bytes.size() > kMaxJournalSize)
        return std::nullopt;
    return bytes;
}

std::optional<DecodedJournal> decodeJournal(const QString& dataFolder, const QByteArray& bytes)
{
    if (bytes.size() < kHeaderSize || bytes.size() > kMaxJournalSize || !bytes.startsWith(kMagic))
        return std::nullopt;
    JournalReader reader(bytes);
    reader.u32(); // the magic
    DecodedJournal journal;
    journal.progress = *reader.u32();
    const quint32 count = *reader.u32();
    if (count > quint32(reader.remaining() / kMinStepSize) || journal.progress > count)
        return std::nullopt;
    for (quint32 i = 0; i < count; ++i) {
        const std::optional<quint8> kind = reader.u8();
        const std::optional<QByteArray> from = reader.text();
        const std::optional<QByteArray> to = reader.text();
        if (!kind || !from || !to || !isKnownKind(*kind))
            return std::nullopt;
        FileStep step{FileStep::Kind(*kind), {}, {}};
        const std::optional<QString> source = pathInDataFolder(dataFolder, *from);
        if (!source)
            return std::nullopt;
        step.from = *source;
        if (step.kind == FileStep::Kind::Remove) {
            if (!to->isEmpty())
                return std::nullopt;
        } else {
            const std::optional<QString> target = pathInDataFolder(dataFolder, *to);
            if (!target)
                return std::nullopt;
            step.to = *target;
        }
        journal.steps.append(step);
    }
    if (reader.remaining() != 0)
        return std::nullopt;
    return journal;
}

bool FileJournal::begin(const QString& dataFolder, const QList<FileStep>& steps)
{
    path_ = dataFolder + kJournalFileName;
    steps_ = steps;
    touchedSinceMark_.clear();
    const std::optional<QByteArray> bytes = encodeJournal(dataFolder, steps);
    if (!bytes)
        return false;
    file_.setFileName(path_);
    // On the disk, name and all, before the first step: a step that landed without it could
    // not be finished after a power loss.
    if (file_.open(QIODevice::ReadWrite | QIODevice::Truncate) && file_.write(*bytes) == bytes->size()
        && syncFile(file_) && syncFolder(dataFolder))
        return true;
    end();
    return false;
}

bool FileJournal::runStep(qsizetype index)
{
    return file_.isOpen() && markAndRun(file_, steps_, index, touchedSinceMark_);
}

void FileJournal::end()
{
    file_.close();
    deleteStoreFile(path_);
}

namespace {

// The moves of `done` taken back, last first; files that were removed or copied stay so.
QList<FileStep> undoSteps(const QList<FileStep>& done)
{
    QList<FileStep> undo;
    for (auto step = done.crbegin(); step != done.crend(); ++step) {
        if (step->kind == FileStep::Kind::Move)
            undo << moveStep(step->to, step->from);
    }
    return undo;
}

enum class OnFailure { TakeBackMoves, Stop };

StepsResult runJournaledSteps(const QString& dataFolder, const QList<FileStep>& steps, OnFailure onFailure)
{
    if (steps.isEmpty())
        return {true, {}};
    FileJournal journal;
    if (!journal.begin(dataFolder, steps))
        return {false, dataFolder + kJournalFileName};
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (!journal.runStep(i)) {
            // A clip moved to a scratch name on its way must not stay hidden there: the moves
            // done are taken back, themselves as a change that survives a crash, whose journal
            // takes this one's place (no moment without either). Where even that fails, the
            // files stay where they are and the caller reads the store again.
            StepsResult failed{false, clipFileOf(steps[i].from), i};
            if (onFailure == OnFailure::TakeBackMoves) {
                // Every move taken back, even where a folder (say one the failed step could not
                // reach) could not be synced after.
                const StepsResult undo = runJournaledSteps(dataFolder, undoSteps(steps.first(i)), OnFailure::Stop);
                failed.movesTakenBack = undo.done || undo.unsynced;
            }
            journal.end();
            return failed;
        }
    }
    const std::optional<QString> unsynced = syncStepFolders(steps);
    journal.end();
    if (unsynced)
        return {false, *unsynced, steps.size(), true};
    return {true, {}, steps.size()};
}

} // namespace

StepsResult runFileSteps(const QString& dataFolder, const QList<FileStep>& steps)
{
    return runJournaledSteps(dataFolder, steps, OnFailure::TakeBackMoves);
}

JournalReplay replayJournal(const QString& dataFolder)
{
    const QString path = dataFolder + kJournalFileName;
    if (!QFile::exists(path))
        return JournalReplay::None;
    QFile file;
    std::optional<DecodedJournal> journal;
    if (openStoreFile(file, path) && file.size() <= kMaxJournalSize)
        journal = decodeJournal(dataFolder, file.readAll());
    if (!journal) {
        file.close();
        deleteStoreFile(path);
        return JournalReplay::Refused;
    }
    JournalReplay outcome = JournalReplay::Finished;
    // The steps from the mark on may have been done already; until the next mark none of them
    // touches a path another touched, so each finds its files as it left them.
    QSet<QString> touchedSinceMark;
    for (qsizetype i = journal->progress; i < journal->steps.size(); ++i) {
        if (!markAndRun(file, journal->steps, i, touchedSinceMark)) {
            outcome = JournalReplay::Failed;
            break;
        }
    }
    if (outcome == JournalReplay::Finished && syncStepFolders(journal->steps))
        outcome = JournalReplay::Failed;
    file.close();
    deleteStoreFile(path);
    return outcome;
}

} // namespace tc
