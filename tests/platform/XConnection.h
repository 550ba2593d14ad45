#pragma once
#include <X11/Xlib.h>

namespace tc::test {

// A connection of a test's own to the X server, closed when it goes: a client besides the
// program under test.
class XConnection {
public:
    XConnection() : display_(XOpenDisplay(nullptr)) {}
    ~XConnection()
    {
        if (display_)
            XCloseDisplay(display_);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* get() const { return display_; }

private:
    Display* display_;
};

} // namespace tc::test
