#pragma once
#include "platform/WindowSystem.h"

#include <memory>

namespace tc {

// The windows of a real X11 desktop, reached through an Xlib connection of our own to
// $DISPLAY. Without a display every query answers 0 (or an empty size) and every request
// does nothing, so the program can still start and report the problem.
class X11WindowSystem final : public WindowSystem {
public:
    X11WindowSystem();
    ~X11WindowSystem() override;
    X11WindowSystem(const X11WindowSystem&) = delete;
    X11WindowSystem& operator=(const X11WindowSystem&) = delete;

    WindowId findWindowByCaption(const QString& caption, WindowId except = 0) override;
    WindowId foregroundWindow() override;
    bool isOwnWindow(WindowId window) override;
    bool restoreAndActivate(WindowId window) override;
    void setTopMost(WindowId window, bool topMost) override;
    void setSkipTaskbar(WindowId window, bool skip) override;
    QSize screenSizePixels() override;
    int twipsPerPixelX() override;
    int twipsPerPixelY() override;
    QPoint pointerPosition() override;
    void setPointerPosition(QPoint pixels) override;
    Qt::KeyboardModifiers keyboardModifiers() override;

private:
    class Connection;
    std::unique_ptr<Connection> x_;
};

} // namespace tc
