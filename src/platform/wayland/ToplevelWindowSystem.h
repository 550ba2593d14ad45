#pragma once
#include "platform/WindowSystem.h"

#include <QSocketNotifier>

#include <memory>

namespace tc {

// The windows of a Wayland desktop, over those of XWayland: the compositor's list of
// toplevels (foreign-toplevel management, on a connection of its own) says which window is
// active and activates it again, so that a paste reaches a native Wayland program too.
// Everything else, and every XWayland window (our own among them), is the X11 side's.
//
// A native toplevel is named by an id with kWaylandWindowBit set, which no X window id has.
// An active toplevel whose title is the caption of an X window is that X window, so that our
// own windows still count as our own.
class ToplevelWindowSystem final : public WindowSystem {
public:
    static constexpr WindowId kWaylandWindowBit = WindowId(1) << 62;

    // Nothing when the compositor cannot be reached or offers no toplevel list.
    [[nodiscard]] static std::unique_ptr<ToplevelWindowSystem> start(WindowSystem& x11);
    ~ToplevelWindowSystem() override;
    ToplevelWindowSystem(const ToplevelWindowSystem&) = delete;
    ToplevelWindowSystem& operator=(const ToplevelWindowSystem&) = delete;

    WindowId findWindowByCaption(const QString& caption, WindowId except = 0) override
    {
        return x11_.findWindowByCaption(caption, except);
    }
    WindowId foregroundWindow() override;
    bool isOwnWindow(WindowId window) override;
    bool restoreAndActivate(WindowId window) override;
    void setSkipTaskbar(WindowId window, bool skip) override { x11_.setSkipTaskbar(window, skip); }
    void setTopMost(WindowId window, bool topMost) override { x11_.setTopMost(window, topMost); }
    QSize screenSizePixels() override { return x11_.screenSizePixels(); }
    int twipsPerPixelX() override { return x11_.twipsPerPixelX(); }
    int twipsPerPixelY() override { return x11_.twipsPerPixelY(); }
    QPoint pointerPosition() override { return x11_.pointerPosition(); }
    void setPointerPosition(QPoint pixels) override { x11_.setPointerPosition(pixels); }
    Qt::KeyboardModifiers keyboardModifiers() override { return x11_.keyboardModifiers(); }

    struct Connection;

private:
    ToplevelWindowSystem(WindowSystem& x11, std::unique_ptr<Connection> connection);
    // The toplevel that shows X window `x`, or 0.
    WindowId toplevelShowing(WindowId x);
    bool activateToplevel(WindowId window);

    WindowSystem& x11_;
    std::unique_ptr<Connection> wayland_;
    QSocketNotifier events_;
};

} // namespace tc
