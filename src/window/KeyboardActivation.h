#pragma once
#include "window/WindowControl.h"
#include "platform/KeyboardHook.h"

#include <QObject>
#include <QTimer>

namespace tc {

struct App;

// The keys watched in every program, and what they ask of the main window. The activation
// key toggles the window: in front, it minimizes it; anywhere else it brings it up, 100 ms
// after the key's release (a tray click does the same). A held copy key gets its first
// key-down through to the program and loses the auto-repeated ones.
class KeyboardActivation : public QObject {
    Q_OBJECT
public:
    // Takes the keyboard hook's reports from now on and starts watching the copy keys.
    KeyboardActivation(App& app, WindowControl& window);

    // The activation step, 100 ms from now.
    void startTimerHook() { timerHook_.start(); }
    // The activation step itself (one tick of the timer).
    void activateWindow();

private:
    bool hookEvent(const HookEvent& event);

    App& app_;
    WindowControl& window_;
    QTimer timerHook_;
    int retries_ = 0; // refused activations since the last one that worked
};

} // namespace tc
