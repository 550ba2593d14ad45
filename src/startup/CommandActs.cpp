#include "startup/CommandActs.h"

#include "columns/SlotFiles.h"
#include "core/App.h"
#include "core/CaptureState.h"
#include "core/EditState.h"
#include "core/PasteState.h"
#include "core/TargetWindows.h"
#include "window/KeyboardActivation.h"
#include "window/WindowControl.h"
#include "platform/WindowSystem.h"

namespace tc {
namespace {

// A command comes from a script or a desktop's shortcut while the user works in another
// program: that program is the one to paste into, even before the tick has seen it in front.
void rememberPasteTarget(App& app)
{
    WindowSystem& windows = *app.platform.windows;
    const WindowId front = windows.foregroundWindow();
    if (front != 0 && !windows.isOwnWindow(front))
        app.targets.pasteTarget = front;
}

CommandAnswer done(const char* message)
{
    return {true, QString::fromLatin1(message)};
}

} // namespace

CommandAnswer pasteLetterSlot(App& app, int slot)
{
    const ColumnKind column = app.edit.letterColumn;
    if (column == ColumnKind::None)
        return {false, QStringLiteral("No column shows the letters.")};
    if (!isSlotOccupied(app, column, slot))
        return {false, QStringLiteral("Slot %1 is empty.").arg(slotKeyName(slot))};
    if (app.paste.flags.busy)
        return {false, QStringLiteral("Another paste is under way.")};
    // A capture under way is about to shift the column, once its clip is written.
    if (app.capture.running)
        return {false, QStringLiteral("A new clipboard content is being saved. Try again in a moment.")};
    rememberPasteTarget(app);
    if (app.targets.pasteTarget == 0)
        return {false, QStringLiteral("There is no program to paste into.")};
    // As the slot's letter key would, except that the window stays as it is.
    (void)app.features.slotReleased(column, slot, SlotButton::Left, Qt::NoModifier);
    return {true, QStringLiteral("Pasted slot %1.").arg(slotKeyName(slot))};
}

InstanceActs commandActs(App& app, WindowControl& window, KeyboardActivation& activation, std::function<void()> close)
{
    InstanceActs acts;
    acts.activate = [&app, &activation] {
        rememberPasteTarget(app);
        activation.startTimerHook();
        return done("Activated.");
    };
    acts.show = [&app, &window] {
        rememberPasteTarget(app);
        if (window.showState() == WindowControl::State::Minimized)
            window.restoreAndShowWindow();
        app.platform.windows->restoreAndActivate(app.targets.mainWindow);
        return done("Shown.");
    };
    acts.hide = [&window] {
        if (window.showState() != WindowControl::State::Minimized)
            window.minimizeWindow();
        return done("Hidden.");
    };
    acts.setCapture = [&app](bool on) {
        app.capture.off = !on;
        return on ? done("Capture is on.") : done("Capture is off.");
    };
    acts.paste = [&app](int slot) { return pasteLetterSlot(app, slot); };
    acts.quit = [close = std::move(close)] {
        close();
        return done("Closing.");
    };
    return acts;
}

} // namespace tc
