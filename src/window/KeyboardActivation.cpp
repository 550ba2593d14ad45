#include "window/KeyboardActivation.h"

#include "core/App.h"
#include "core/KeyState.h"
#include "core/OnTopState.h"
#include "core/TargetWindows.h"
#include "window/ActivationKey.h"
#include "platform/KeySender.h"
#include "platform/WindowSystem.h"
#include "store/SettingsRecord.h"

namespace tc {

constexpr int kTimerHookMs = 100;
constexpr int kMaxRetries = 5;

KeyboardActivation::KeyboardActivation(App& app, WindowControl& window) : app_(app), window_(window)
{
    timerHook_.setSingleShot(true);
    timerHook_.setInterval(kTimerHookMs);
    connect(&timerHook_, &QTimer::timeout, this, &KeyboardActivation::activateWindow);
    app_.platform.hook->setHandler([this](const HookEvent& event) { return hookEvent(event); });
    app_.platform.hook->watchCopyKeys();
}

bool KeyboardActivation::hookEvent(const HookEvent& event)
{
    if (event.source == HookSource::Activation) {
        if (!event.down)
            startTimerHook();
        return true;
    }
    if (!event.down) {
        app_.keys.copyKeyCount = 0;
        return false;
    }
    if (app_.keys.copyKeyCount < 2)
        ++app_.keys.copyKeyCount;
    return app_.keys.copyKeyCount > 1;
}

void KeyboardActivation::activateWindow()
{
    timerHook_.stop();
    WindowSystem& windows = *app_.platform.windows;
    const WindowId main = app_.targets.mainWindow;
    const WindowId front = windows.foregroundWindow();
    if (window_.showState() == WindowControl::State::Normal) {
        // With no window in front (the desktop has the focus) there is nothing to compare.
        if (front != 0 && front == app_.targets.foregroundAtTrayClick && app_.targets.windowLastInFront == main) {
            window_.minimizeWindow();
            return;
        }
        // Another window of ours (a dialog) in front keeps everything as it is.
        if (windows.isOwnWindow(front)) {
            if (front == main)
                window_.minimizeWindow();
            return;
        }
    }
    if (window_.showState() == WindowControl::State::Minimized)
        window_.restoreAndShowWindow();
    // Above everything for a moment, so that it shows even where the desktop refuses to
    // hand it the focus.
    windows.setTopMost(main, true);
    windows.restoreAndActivate(main);
    const WindowId nowInFront = windows.foregroundWindow();
    if (app_.onTop.column == 0)
        windows.setTopMost(main, false);
    if (windows.isOwnWindow(nowInFront)) {
        retries_ = 0;
        if (nowInFront == main)
            app_.targets.windowLastInFront = main;
        return;
    }
    // Refused: the key typed again comes back through the hook and tries once more.
    if (++retries_ > kMaxRetries)
        return;
    if (activationKeyCode(app_.settings.functionKey) == 0)
        return;
    KeyStroke key;
    key.key = KeyStroke::Key(int(KeyStroke::Key::F1) + app_.settings.functionKey - 1);
    app_.platform.keys->send({key}, false);
}

} // namespace tc
