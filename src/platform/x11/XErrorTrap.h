#pragma once
// Private to the X11 backend: includes Xlib, so only its .cpp files include it.
#include <X11/Xlib.h>

namespace tc {

// Xlib reports a failed request (most often: the window has just been destroyed) to one
// process-wide handler whose default ends the process. While a trap lives, failures only
// show in the requests' return values. On leaving, the trap waits until the server has
// handled every request made under it.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display)
        : display_(display)
    {
        XSync(display_, False);
        previous_ = XSetErrorHandler(ignore);
    }
    ~XErrorTrap()
    {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

private:
    static int ignore(Display*, XErrorEvent*) { return 0; }

    Display* display_;
    XErrorHandler previous_ = nullptr;
};

} // namespace tc
