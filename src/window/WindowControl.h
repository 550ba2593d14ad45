#pragma once

namespace tc {

// What the keyboard's behaviour needs of the main window itself.
class WindowControl {
public:
    enum class State { Normal, Minimized, Maximized };

    virtual ~WindowControl() = default;
    // Minimized also when hidden to the tray.
    virtual State showState() const = 0;
    virtual void minimizeWindow() = 0;
    // Back from minimized (or the tray) to the normal state, shown.
    virtual void restoreAndShowWindow() = 0;
};

} // namespace tc
