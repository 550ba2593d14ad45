// Tells how long a window's program leaves the window manager's ping unanswered: sends
// _NET_WM_PING to the window every 20 ms for the given time and prints, at the end,
// "replies=N max_ms=M" (M: the longest wait for a reply, a ping still unanswered at the end
// counted up to then). A program whose event loop is blocked answers nothing meanwhile.
//
// usage: windowping WINDOW-ID SECONDS
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point start)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const double seconds = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window root = DefaultRootWindow(display);
    // Replies go to the root window, to those who listen for its structure changes.
    XSelectInput(display, root, StructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);

    const Clock::time_point start = Clock::now();
    Clock::time_point sent{};
    bool waiting = false;
    long serial = 0;
    long replies = 0;
    long longest = 0;
    while (msSince(start) < long(seconds * 1000)) {
        if (!waiting) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = long(ping);
            event.xclient.data.l[1] = ++serial; // the "time", to tell the replies apart
            event.xclient.data.l[2] = long(window);
            XSendEvent(display, window, False, NoEventMask, &event);
            XFlush(display);
            sent = Clock::now();
            waiting = true;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 20);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == protocols
                && Atom(event.xclient.data.l[0]) == ping && event.xclient.data.l[1] == serial && waiting) {
                waiting = false;
                ++replies;
                const long took = msSince(sent);
                longest = took > longest ? took : longest;
            }
        }
        if (waiting && msSince(sent) > longest)
            longest = msSince(sent);
        if (!waiting) {
            pollfd none{-1, 0, 0};
            poll(&none, 0, 20);
        }
    }
    std::printf("replies=%ld max_ms=%ld\n", replies, longest);
    return 0;
}
