#pragma once
#include "store/StorePaths.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace tc {

// One file operation of a store change. Every step can be done again after a crash without
// harm while no later step has touched its paths: a move whose source is gone was done, a copy
// is made again from its source, a removed file stays removed.
struct FileStep {
    enum class Kind : quint8 { Move = 1, Copy = 2, Remove = 3 };
    Kind kind = Kind::Remove;
    QString from; // the moved, copied or removed file
    QString to;   // the place it goes (empty for a removal)

    friend bool operator==(const FileStep&, const FileStep&) = default;
};

// Puts `from` in the place of `to`, replacing it in one rename; a missing `from` changes nothing.
FileStep moveStep(const QString& from, const QString& to);
// Copies `from` to `to` under a scratch name, then renames it into place; a missing `from`
// changes nothing.
FileStep copyStep(const QString& from, const QString& to);
FileStep removeStep(const QString& path);

// The steps that move a clip into slot `to`, replacing whatever was there: a file that
// `from` lacks leaves none at `to`.
QList<FileStep> moveClipSteps(const ClipPaths& from, const ClipPaths& to);
// The steps that copy a clip into slot `to`, companion file first, replacing what was there.
QList<FileStep> copyClipSteps(const ClipPaths& from, const ClipPaths& to);
QList<FileStep> removeClipSteps(const ClipPaths& clip);

struct ClipMove {
    ClipPaths from;
    ClipPaths to;
};
// The steps that move several clips at once, where one clip's target may be another's source
// (a column closing up or shifting by a slot), each replacing what was at its target: every
// clip first goes to a scratch name beside it, then every one to its target. Moved one after
// the other, every move would touch a file the one before it touched, and each would need its
// own progress mark; in two phases the whole change needs three. A target that no clip leaves
// room for is parked too and removed last; a file that a clip lacks leaves none at its target. The scratch names
// (<file>.moving) are not write leftovers: a crash replay still has to move them on.
QList<FileStep> moveClipsSteps(const QList<ClipMove>& moves);

// The journal file in the data folder that holds a change while it runs.
inline constexpr char kJournalFileName[] = "Moves.jnl";

// The steps before which the journal's progress is marked (the journal's start marks step
// 0). A replay starts at the last mark and does again the steps since, which is harmless
// while none of them touches a path that another of them touched.
QList<qsizetype> progressMarks(const QList<FileStep>& steps);

// The journal's bytes: the steps with paths relative to `dataFolder`, progress 0. Nothing
// when a path lies outside the data folder.
std::optional<QByteArray> encodeJournal(const QString& dataFolder, const QList<FileStep>& steps);

struct DecodedJournal {
    quint32 progress = 0; // the step of the last mark: every step before it was done
    QList<FileStep> steps;
};
// Reads journal bytes back, with absolute paths under `dataFolder`. Nothing when the bytes
// are not a whole journal or a path would leave the data folder.
std::optional<DecodedJournal> decodeJournal(const QString& dataFolder, const QByteArray& bytes);

// A store change in progress, recorded in the journal before its first step so that a crash
// part way through is finished at the next start (replayJournal).
class FileJournal {
public:
    // Writes the journal; false when it could not be written (then no step may run).
    [[nodiscard]] bool begin(const QString& dataFolder, const QList<FileStep>& steps);
    // Does step `index` (the steps are run in order), first marking the progress when the
    // steps since the last mark could not be done again safely with it. False when it failed.
    [[nodiscard]] bool runStep(qsizetype index);
    // Removes the journal once every step is done or a failed one has been reported.
    void end();

private:
    QString path_;
    QList<FileStep> steps_;
    QFile file_;
    QSet<QString> touchedSinceMark_;
};

struct StepsResult {
    bool done = false;
    // The file a failed step could not move, copy or remove; or the folder whose changed names
    // could not be made to reach the disk after every step was done.
    QString failedFile;
    qsizetype stepsDone = 0; // the steps done before the failure
    // Every step was done, but failedFile (a folder) could not be synced: a power loss may
    // still undo the change.
    bool unsynced = false;
    // A step failed and the moves before it were taken back: every file is where it was,
    // but for those the steps before it removed.
    bool movesTakenBack = false;
};

// Runs `steps` as one change that survives a crash or a power loss. Stops at the first step
// that fails and takes back the moves done before it, so that nothing is lost or left under a
// scratch name.
[[nodiscard]] StepsResult runFileSteps(const QString& dataFolder, const QList<FileStep>& steps);

enum class JournalReplay {
    None,     // no journal: the last change ended
    Finished, // a change cut short was finished
    Failed,   // a step of it failed again, or its folders could not be synced; the files stay as they are
    Refused,  // the journal was damaged and was removed without touching the store
};
// Finishes a change that a crash cut short, then removes its journal.
[[nodiscard]] JournalReplay replayJournal(const QString& dataFolder);

} // namespace tc
