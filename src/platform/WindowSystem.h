#pragma once
#include "platform/WindowId.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <Qt>

namespace tc {

// The desktop's windows, as far as the program needs them beyond what Qt gives:
// other programs' windows, the foreground, the topmost band and screen metrics.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // A top-level window other than `except` whose caption is exactly `caption`, or 0.
    virtual WindowId findWindowByCaption(const QString& caption, WindowId except = 0) = 0;
    // The window the user is working in, or 0 when none is known.
    virtual WindowId foregroundWindow() = 0;
    // True for a window of this program (of this process).
    virtual bool isOwnWindow(WindowId window) = 0;
    // Restores the window from minimized (or hidden to the tray) and brings it to the front.
    // True once it is the active window; false when it does not exist or did not come to
    // the front in time (so nothing may be typed into it).
    virtual bool restoreAndActivate(WindowId window) = 0;
    // Leaves the window out of the task bar (or puts it back), so that a minimized window is
    // reached only through the tray.
    virtual void setSkipTaskbar(WindowId window, bool skip) = 0;
    // Keeps the window above all others (or stops doing so) without activating it.
    virtual void setTopMost(WindowId window, bool topMost) = 0;

    // Size of the screen in pixels.
    virtual QSize screenSizePixels() = 0;
    // Twips (1/1440 inch) per pixel: 15 at 96 DPI, 12 with large fonts.
    virtual int twipsPerPixelX() = 0;
    virtual int twipsPerPixelY() = 0;
    // The pointer's position on the screen, in pixels.
    virtual QPoint pointerPosition() = 0;
    // Moves the pointer to a place on the screen, in pixels.
    virtual void setPointerPosition(QPoint pixels) = 0;
    // The modifier keys held down now, asked of the keyboard itself: a key released while
    // none of the program's windows had the focus counts as released.
    virtual Qt::KeyboardModifiers keyboardModifiers() = 0;

    QSize screenSizeTwips()
    {
        const QSize px = screenSizePixels();
        return {px.width() * twipsPerPixelX(), px.height() * twipsPerPixelY()};
    }
};

} // namespace tc
