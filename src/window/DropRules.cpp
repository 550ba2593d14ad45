#include "window/DropRules.h"

#include "columns/DragStart.h"
#include "columns/GroupSync.h"
#include "columns/SlotFiles.h"
#include "columns/StoreChange.h"
#include "core/App.h"
#include "core/BusyPointer.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/ModalDialogs.h"
#include "window/Deletion.h"
#include "platform/Shell.h"
#include "store/ClipTransfers.h"

#include <span>

namespace tc {
namespace {

constexpr qint16 kNoTransferStop = 100;

// Copies the clip of source slot `from` into slot `to` of `target`, files (as one change that
// survives a crash) then label. On a failed copy the target slot is left empty and the user
// is told, so no label claims missing files.
bool placeClip(App& app, ColumnKind source, int from, ColumnKind target, int to)
{
    const ClipPaths in = slotClipPaths(app, source, from);
    const ClipPaths out = slotClipPaths(app, target, to);
    const StepsResult copied = copyClip(app.folders.data, in, out);
    if (!copied.done) {
        reportFailedChange(app, copied, {target});
        return false;
    }
    const SlotView& from_ = app.edit.slot(source, from);
    SlotView& to_ = app.edit.slot(target, to);
    to_.caption = from_.caption;
    to_.back = from_.back;
    return true;
}

void transferClip(App& app, ColumnKind target, int slot)
{
    const ColumnKind source = dragSourceColumn(app.columns.drag.kind);
    if (!placeClip(app, source, app.columns.drag.slot, target, slot))
        return;
    if (!app.columns.drag.isCopy())
        deleteDragSource(app);
    syncGroupViews(app, target);
}

// A clipboard clip dropped on a filled slot replaces that clip's content but keeps its name
// and highlight, once the user agrees.
void overwriteWithClipboardClip(App& app, ColumnKind target, int slot)
{
    app.platform.shell->playAsteriskSound();
    if (!app.dialogs->confirmOverwrite())
        return;
    const ClipPaths in = slotClipPaths(app, ColumnKind::Clipboard, app.columns.drag.slot);
    const ClipPaths out = slotClipPaths(app, target, slot);
    const ClipReplacement replaced = replaceClipKeepingName(app.folders.data, in, out);
    if (!replaced.companionWritten) {
        app.warnNotWritten(out.thumbFile);
        return;
    }
    if (!replaced.change.done) {
        reportFailedChange(app, replaced.change, {target});
        return;
    }
    if (replaced.untitled)
        app.edit.slot(target, slot).caption = QStringLiteral("Untitled");
    if (!app.columns.drag.isCopy())
        deleteDragSource(app);
    syncGroupViews(app, target);
}

bool isColumnEmpty(const App& app, ColumnKind column)
{
    for (int n = 0; n < kSlotsPerColumn; ++n) {
        if (isSlotOccupied(app, column, n))
            return false;
    }
    return true;
}

int lowestEmptySlot(const App& app, ColumnKind column)
{
    for (int n = 0; n < kSlotsPerColumn; ++n) {
        if (!isSlotOccupied(app, column, n))
            return n;
    }
    return -1;
}

void transferColumn(App& app, ColumnKind target)
{
    const ColumnKind source = dragSourceColumn(app.columns.drag.kind);
    BusyPointer busy(app.edit);
    app.columns.drag.transferStop = kNoTransferStop;
    const bool samePlaces = isColumnEmpty(app, target);
    for (int j = 0; j < kSlotsPerColumn; ++j) {
        if (!isSlotOccupied(app, source, j))
            continue;
        const int slot = samePlaces ? j : lowestEmptySlot(app, target);
        // A clip that found no room, or could not be copied, stays where it is.
        if (slot < 0 || !placeClip(app, source, j, target, slot)) {
            app.columns.drag.transferStop = qint16(j);
            break;
        }
    }
    if (app.columns.drag.isCopy())
        app.columns.drag.transferStop = kNoTransferStop;
    else
        deleteDragSource(app);
    syncGroupViews(app, target);
}

// What a kind of drag does on a target column: a whole-column transfer, a single-clip
// transfer, or nothing (every kind a table below does not name).
enum class Action { Nothing, Clip, Column };

struct Rule {
    DragKind kind;
    Action action;
    bool notWithinSameGroup = false; // nothing when both group views show the same group
};

constexpr Rule kGroupColumnRules[] = {
    {DragKind::ClipboardClip, Action::Clip},     {DragKind::GroupClip, Action::Clip},
    {DragKind::PaletteClip, Action::Clip},       {DragKind::Palette4Clip, Action::Clip},
    {DragKind::SecondGroupClip, Action::Clip, true},
    {DragKind::ClipboardColumn, Action::Column}, {DragKind::PaletteColumn, Action::Column},
    {DragKind::Palette4Column, Action::Column},  {DragKind::SecondGroupColumn, Action::Column, true},
};
constexpr Rule kPaletteColumnRules[] = {
    {DragKind::ClipboardClip, Action::Clip},     {DragKind::GroupClip, Action::Clip},
    {DragKind::PaletteClip, Action::Clip},       {DragKind::Palette4Clip, Action::Clip},
    {DragKind::ClipboardColumn, Action::Column}, {DragKind::GroupColumn, Action::Column},
    {DragKind::Palette4Column, Action::Column},
};
constexpr Rule kSecondGroupRules[] = {
    {DragKind::ClipboardClip, Action::Clip},     {DragKind::SecondGroupClip, Action::Clip},
    {DragKind::Palette4Clip, Action::Clip},      {DragKind::GroupClip, Action::Clip, true},
    {DragKind::ClipboardColumn, Action::Column}, {DragKind::Palette4Column, Action::Column},
    {DragKind::GroupColumn, Action::Column, true},
};
constexpr Rule kPalette4Rules[] = {
    {DragKind::GroupClip, Action::Clip},         {DragKind::PaletteClip, Action::Clip},
    {DragKind::SecondGroupClip, Action::Clip},   {DragKind::Palette4Clip, Action::Clip},
    {DragKind::GroupColumn, Action::Column},     {DragKind::PaletteColumn, Action::Column},
    {DragKind::SecondGroupColumn, Action::Column},
};

std::span<const Rule> rulesFor(const App& app, ColumnKind target)
{
    switch (target) {
    case ColumnKind::Group:
        return kGroupColumnRules;
    case ColumnKind::Palette:
        if (app.edit.twoGroupsMode)
            return kSecondGroupRules;
        return kPaletteColumnRules;
    case ColumnKind::Palette4:
        return kPalette4Rules;
    default:
        return {}; // the clipboard column takes no drops
    }
}

Action actionFor(const App& app, ColumnKind target, DragKind kind)
{
    for (const Rule& rule : rulesFor(app, target)) {
        if (rule.kind == kind)
            return rule.notWithinSameGroup && groupViewsShowOneGroup(app) ? Action::Nothing : rule.action;
    }
    return Action::Nothing;
}

} // namespace

void dropOnColumn(App& app, ColumnKind target, int slot)
{
    switch (actionFor(app, target, app.columns.drag.kind)) {
    case Action::Column:
        transferColumn(app, target);
        break;
    case Action::Clip:
        // A single clip goes only into an empty slot, but a clipboard clip may replace one.
        if (slot < 0)
            break;
        if (!isSlotOccupied(app, target, slot))
            transferClip(app, target, slot);
        else if (app.columns.drag.kind == DragKind::ClipboardClip)
            overwriteWithClipboardClip(app, target, slot);
        break;
    case Action::Nothing:
        break;
    }
}

} // namespace tc
