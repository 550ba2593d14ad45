#pragma once
#include "capture/ContentReader.h"

#include <QString>
#include <optional>

namespace tc {

struct App;

// Why a captured clip did not take its slot.
struct SlotFailure {
    QString file; // the file that could not be moved or removed
    // Files of the column had moved before the failure: taking the content again would move
    // them once more and push clips off the column's end.
    bool columnChanged = false;
    // The clip took its slot, but `file` (a folder) could not be synced.
    bool unsynced = false;
};

// Gives the captured clip its slot in the clipboard column: the column shifts as the clip
// order says, the full-column reminder shows when the last free slot fills. Nothing when it
// did; otherwise the scratch files are gone and the column shows the clips as they are on the
// disk.
[[nodiscard]] std::optional<SlotFailure> storeCapturedClip(App& app, const CapturedClip& clip);

} // namespace tc
