#include "paste/SlotClick.h"

#include "columns/SlotFiles.h"
#include "core/App.h"
#include "core/CaptureState.h"
#include "core/ColumnMarks.h"
#include "core/OnTopState.h"
#include "core/PasteState.h"
#include "paste/RestoreAndPaste.h"
#include "platform/WindowSystem.h"
#include "store/SettingsRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

namespace tc {
namespace {

constexpr int kAltPollMs = 10;

// Lets the user's events run until Alt is up. True when this click is still the latest
// Alt+click, so that it pastes; an earlier click gives way to a later one.
bool waitForAltRelease(App& app)
{
    PasteFlags& flags = app.paste.flags;
    flags.altWait = true;
    const qint16 mine = ++flags.altWaitCount;
    flags.altWaitLatest = mine;
    // The key's release may happen where the window does not see it: ask the keyboard too.
    while (flags.altWait && (app.platform.windows->keyboardModifiers() & Qt::AltModifier)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, kAltPollMs);
        QThread::msleep(kAltPollMs);
    }
    flags.altWait = false;
    const bool latest = flags.altWaitLatest == mine;
    if (--flags.altWaitCount == 0)
        flags.altWaitLatest = 0;
    return latest;
}

bool pasteFromClick(App& app, const QString& clipFile, Qt::KeyboardModifiers modifiers)
{
    const bool alt = modifiers == Qt::AltModifier;
    const bool indirect = app.settings.indirectPaste == 1;
    app.paste.flags.pasteNow = indirect ? alt : !alt;
    if (indirect && alt && !waitForAltRelease(app))
        return false;
    {
        CapturePause pause(app.capture);
        restoreAndPaste(app, clipFile);
    }
    // A floating column stays up for the next paste.
    return app.settings.autoMinimize == 1 && app.paste.formFillMode == 0 && app.onTop.column == 0;
}

} // namespace

bool slotReleased(App& app, ColumnKind column, int slot, SlotButton button, Qt::KeyboardModifiers modifiers)
{
    const QString clipFile = slotClipPaths(app, column, slot).clipFile;
    const bool pasteable = isSlotOccupied(app, column, slot) && QFile::exists(clipFile);
    // The right button (and on the clipboard column any but the left) opens the clip edit
    // dialog.
    if (button == SlotButton::Right || (column == ColumnKind::Clipboard && button != SlotButton::Left)) {
        app.features.editSlotClip(column, slot);
        return false;
    }
    if (!pasteable)
        return false;
    app.columns.slotRef = {column, qint16(slot)};
    return pasteFromClick(app, clipFile, modifiers);
}

bool pasteSlotWithKeys(App& app, ColumnKind column, int slot)
{
    app.paste.flags.forcePasteKeys = true;
    const bool minimize = slotReleased(app, column, slot, SlotButton::Left, Qt::NoModifier);
    app.paste.flags.forcePasteKeys = false; // a paste that gave up early must not leave it for the next
    return minimize;
}

void altReleased(PasteState& paste)
{
    paste.flags.altWait = false;
}

void setFormFillMode(PasteState& paste, int mode)
{
    paste.formFillMode = qint16(mode);
}

} // namespace tc
