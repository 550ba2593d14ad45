/*
 * Moves a clip that a capture has already written to scratch files into a slot of the clipboard
 * column. chooseSlot picks the slot from the clip-order setting and the last filled slot.
 * storeCapturedClip builds the file moves for any shift, adds the scratch-to-slot move, and runs
 * them all as one step list. Labels, lastClipSlot and the new caption change only after every step
 * has succeeded. On failure the scratch files are deleted, the column is reloaded from disk, and
 * the result tells whether clip files had already moved.
 */
#include "capture/ClipCapture.h"

#include "capture/ColumnShifts.h"
#include "columns/ColumnLoading.h"
#include "columns/HoverPreview.h"
#include "core/App.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/ModalDialogs.h"
#include "platform/Shell.h"
#include "store/ByteFields.h"
#include "store/FileSteps.h"
#include "store/SettingsRecord.h"
#include "store/StoreFile.h"

#include <algorithm>

namespace tc {
namespace {

enum class Shift { None, Down, Up };

// The slot that the new clip takes, and how the column makes room for it.
struct SlotChoice {
    int slot = 0;
    Shift shift = Shift::None;
};

SlotChoice chooseSlot(const App& app)
{
    // Newest-first order: the clip always takes slot 0 and every other clip moves one slot down.
    if (app.settings.latestFirst == 1)
        return {0, Shift::Down};
    // Oldest-first order with the last slot filled: the clip takes the last slot and the column
    // moves up. For example, with lastClipSlot 5 the clip simply takes slot 6.
    if (app.columns.lastClipSlot == kSlotsPerColumn - 1)
        return {kSlotsPerColumn - 1, Shift::Up};
    return {app.columns.lastClipSlot + 1, Shift::None};
}

} // namespace

std::optional<SlotFailure> storeCapturedClip(App& app, const CapturedClip& clip)
{
    // Read before lastClipSlot changes: the reminder is due when this capture fills the last free
    // slot, in either clip order.
    const bool remind = app.settings.reminderOff == 0 && app.columns.lastClipSlot == kSlotsPerColumn - 2;
    const SlotChoice choice = chooseSlot(app);
    // The shift and the new clip's files are one change: after a crash the column holds the
    // new clip with the others moved on, or is as it was.
    QList<ClipMove> moves;
    if (choice.shift == Shift::Down)
        moves = shiftDownMoves(app.folders, app.columns);
    else if (choice.shift == Shift::Up)
        moves = shiftUpMoves(app.folders);
    const ClipPaths scratch{captureScratchClipFile(app.folders), captureScratchThumbFile(app.folders)};
    const ClipPaths slot = clipboardClipPaths(app.folders.clipboard, choice.slot);
    const QList<FileStep> steps
        = moves.isEmpty() ? moveClipSteps(scratch, slot) : moveClipsSteps(moves << ClipMove{scratch, slot});
    const StepsResult result = runFileSteps(app.folders.data, steps);
    if (!result.done) {
        deleteStoreFile(scratch.clipFile);
        deleteStoreFile(scratch.thumbFile);
        // Some moves may have run before the failure, so the labels are rebuilt from the files on
        // disk.
        loadClipboardColumn(app);
        // The column counts as changed only if the completed steps were not taken back and at
        // least one of them was a Move.
        const auto moved = !result.movesTakenBack
            && std::any_of(steps.cbegin(), steps.cbegin() + result.stepsDone,
                           [](const FileStep& step) { return step.kind == FileStep::Kind::Move; });
        return SlotFailure{result.failedFile, moved, result.unsynced};
    }
    if (choice.shift == Shift::Down)
        shiftLabelsDown(app.edit, app.columns);
    else if (choice.shift == Shift::Up)
        shiftLabelsUp(app.edit, app.columns);
    // An Up shift leaves the column as full as before; otherwise the count grows by one, capped at
    // the last slot (newest-first on a full column stays at the last slot).
    if (choice.shift != Shift::Up)
        app.columns.lastClipSlot = qint16(std::min(app.columns.lastClipSlot + 1, kSlotsPerColumn - 1));
    SlotView& view = app.edit.slot(ColumnKind::Clipboard, choice.slot);
    view.caption = QString::fromUtf8(rightTrimmed(clip.name));
    view.back = kWhite;
    // The sound plays before the dialog. Choosing to turn the reminder off saves the setting at
    // once.
    if (remind) {
        app.platform.shell->playAsteriskSound();
        if (app.dialogs->remindColumnFull() == ReminderChoice::TurnOffReminder) {
            app.settings.reminderOff = 1;
            app.saveSettings();
        }
    }
    if (!clip.picture.isNull())
        showCapturedPicture(app, clip.picture);
    return std::nullopt;
}

} // namespace tc
