#pragma once
#include "store/FileSteps.h"
#include "store/StorePaths.h"

namespace tc {

// Whole changes to one clip of the store. Each runs as one journalled change (runFileSteps)
// and leaves no half-made clip behind when a step fails: a companion file without its clip
// file would show a name for a clip that is not there.

// Copies the clip at `from` into `to`, replacing what was there. When a step fails nothing
// of the copy stays at `to`, and the result names the file that did not go.
[[nodiscard]] StepsResult copyClip(const QString& dataFolder, const ClipPaths& from, const ClipPaths& to);

struct ClipReplacement {
    StepsResult change;           // the clip file and the new companion file went in together
    bool companionWritten = true; // false: the new companion file could not be made; nothing changed
    bool untitled = false;        // `to` had no name to keep, so it is "Untitled" now
};

// Puts the content of the clip at `from` in place of the clip at `to`, keeping the name and
// highlight of `to`. The new companion file is made beside the old one first and goes in
// with the clip file as one change, so that a crash or a failed copy never leaves the kept
// name on the other content; on a failure `to` is as it was.
[[nodiscard]] ClipReplacement replaceClipKeepingName(const QString& dataFolder, const ClipPaths& from,
                                                     const ClipPaths& to);

} // namespace tc
