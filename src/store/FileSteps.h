#pragma once
#include "store/StorePaths.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <optional>

namespace tc {

// One file operation of a store change. Every step can be done again after a crash without
// harm: a move whose source is gone was done, a copy is made again from its source, a
// removed file stays removed.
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

// The journal file in the data folder that holds a change while it runs.
inline constexpr char kJournalFileName[] = "Moves.jnl";

// The journal's bytes: the steps with paths relative to `dataFolder`, progress 0. Nothing
// when a path lies outside the data folder.
std::optional<QByteArray> encodeJournal(const QString& dataFolder, const QList<FileStep>& steps);

struct DecodedJournal {
    quint32 progress = 0; // the first step that may not have been done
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
    // Records that step `index` is under way, then does it. False when it failed.
    [[nodiscard]] bool runStep(qsizetype index);
    // Removes the journal once every step is done or a failed one has been reported.
    void end();

private:
    QString path_;
    QList<FileStep> steps_;
    QFile file_;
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
};

// Runs `steps` as one change that survives a crash or a power loss. Stops at the first step
// that fails and leaves the files where they are, so that nothing is lost.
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
