/*
 * Builds two whole-clip changes on the journalled step runner: a plain copy, and a content swap
 * that keeps the target's name trailer. Each removes the files it made at or beside the target
 * when the run fails.
 */
#include "store/ClipTransfers.h"

#include "store/ClipThumbFile.h"
#include "store/StoreFile.h"

#include <QFile>

namespace tc {

StepsResult copyClip(const QString& dataFolder, const ClipPaths& from, const ClipPaths& to)
{
    const StepsResult copied = runFileSteps(dataFolder, copyClipSteps(from, to));
    // On failure both target files are removed, so no companion file is left without its clip
    // file.
    if (!copied.done) {
        deleteStoreFile(to.thumbFile);
        deleteStoreFile(to.clipFile);
    }
    return copied;
}

ClipReplacement replaceClipKeepingName(const QString& dataFolder, const ClipPaths& from, const ClipPaths& to)
{
    ClipReplacement result;
    // The name trailer is read from the target's old companion file; a target without one gets an
    // "Untitled" trailer, and the result records that.
    std::optional<QByteArray> kept = readTrailerBytes(to.thumbFile);
    if (!kept) {
        kept = captureTrailer("Untitled");
        result.untitled = true;
    }
    QList<FileStep> steps{copyStep(from.clipFile, to.clipFile)};
    // The new companion file is written under a scratch name beside the old one, and only the
    // later move step puts it in place, in the same change as the clip file.
    const QString newThumb = to.thumbFile + QLatin1String(kWriteScratchSuffix);
    // Without a companion file to carry it, the new name gets one of its own.
    const bool thumbFromSource = QFile::exists(from.thumbFile);
    // When the source has no companion file and the target has a name, no companion step is added,
    // so the old companion file stays beside the new clip file.
    if (thumbFromSource || result.untitled) {
        const bool written = thumbFromSource ? copyWithTrailer(from.thumbFile, newThumb, *kept)
                                             : writeClipThumbFile(newThumb, kNoClipBody, *kept);
        // A failed write returns before any step runs, so the target is untouched.
        if (!written) {
            deleteStoreFile(newThumb);
            result.companionWritten = false;
            result.change = {false, to.thumbFile};
            return result;
        }
        steps << moveStep(newThumb, to.thumbFile);
    }
    result.change = runFileSteps(dataFolder, steps);
    // If the run failed, the scratch companion file may remain, so it is removed.
    if (!result.change.done)
        deleteStoreFile(newThumb);
    return result;
}

} // namespace tc
