#pragma once
#include "platform/WindowSystem.h"

#include <QHash>
#include <QList>

namespace tc {

// An in-memory desktop: windows with captions, a foreground window, a screen.
// Tests arrange it and read back what the program did to it.
class SimWindowSystem final : public WindowSystem {
public:
    struct Window {
        QString caption;
        bool minimized = false;
        bool topMost = false;
        bool skipTaskbar = false;
        bool own = false; // belongs to the program under test
    };

    WindowId addWindow(const QString& caption, bool own = false);
    void setForeground(WindowId id) { foreground_ = id; }
    void setScreen(QSize pixels, int twipsPerPixel = 15)
    {
        screen_ = pixels;
        twips_ = twipsPerPixel;
    }
    void setPointer(QPoint p) { pointer_ = p; }
    // The modifier keys held down from now on; with `queries` >= 0 they are let go once the
    // program has asked for them that many times (as a user releases Alt during a wait).
    void holdModifiers(Qt::KeyboardModifiers held, int queries = -1)
    {
        modifiers_ = held;
        releaseAfter_ = queries < 0 ? -1 : modifierQueries_ + queries;
    }
    int modifierQueries() const { return modifierQueries_; }
    // The desktop keeps the window in front where it is, as focus-stealing prevention does.
    void refuseActivation(bool refuse) { refuseActivation_ = refuse; }
    const Window& window(WindowId id) const { return windows_.find(id).value(); }
    // Every window that restoreAndActivate was called for, in order.
    const QList<WindowId>& activations() const { return activations_; }

    WindowId findWindowByCaption(const QString& caption, WindowId except = 0) override;
    WindowId foregroundWindow() override { return foreground_; }
    bool isOwnWindow(WindowId window) override { return windows_.contains(window) && windows_[window].own; }
    bool restoreAndActivate(WindowId window) override;
    void setTopMost(WindowId window, bool topMost) override;
    void setSkipTaskbar(WindowId window, bool skip) override;
    QSize screenSizePixels() override { return screen_; }
    int twipsPerPixelX() override { return twips_; }
    int twipsPerPixelY() override { return twips_; }
    QPoint pointerPosition() override { return pointer_; }
    void setPointerPosition(QPoint pixels) override { pointer_ = pixels; }
    Qt::KeyboardModifiers keyboardModifiers() override;

private:
    QHash<WindowId, Window> windows_;
    QList<WindowId> activations_;
    WindowId nextId_ = 0x1000;
    WindowId foreground_ = 0;
    QSize screen_{1280, 1024};
    int twips_ = 15;
    QPoint pointer_;
    Qt::KeyboardModifiers modifiers_;
    int releaseAfter_ = -1;
    int modifierQueries_ = 0;
    bool refuseActivation_ = false;
};

} // namespace tc
