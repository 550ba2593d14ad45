// Tells how long a window's program leaves the window manager's ping unanswered: sends
// _NET_WM_PING to the window every 20 ms for the given time and prints, at the end,
// "replies=N max_ms=M" (M: the longest wait for a reply, a ping still unanswered at the end
// counted up to then). A program whose event loop is blocked answers nothing meanwhile.
// With a reference window, both are pinged at once in each round, and
// "beyond_reference_ms=B" tells the most the window took longer than the reference: what
// the window's own program added to a delay that a busy X server causes for everyone.
//
// usage: windowping WINDOW-ID SECONDS [REFERENCE-WINDOW-ID]
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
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

// One window's side of a ping round: when it was sent, and how long the reply took.
struct Pinged {
    Window window = None;
    Clock::time_point sent{};
    long tookMs = 0;
    bool waiting = false;

    void send(Display* display, Atom protocols, Atom ping, long serial)
    {
        if (window == None)
            return;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(ping);
        event.xclient.data.l[1] = serial;
        event.xclient.data.l[2] = long(window);
        XSendEvent(display, window, False, NoEventMask, &event);
        sent = Clock::now();
        waiting = true;
    }
    // False when the reply is a repeated one.
    bool answered()
    {
        if (!waiting)
            return false;
        waiting = false;
        tookMs = msSince(sent);
        return true;
    }
    // The wait of the last round: a ping still unanswered counts up to now.
    long took() const { return waiting ? msSince(sent) : tookMs; }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const double seconds = std::atof(argv[2]);
    const Window reference = argc == 4 ? std::strtoul(argv[3], nullptr, 0) : None;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window root = DefaultRootWindow(display);
    // Replies go to the root window, to those who listen for its structure changes.
    XSelectInput(display, root, StructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);

    const Clock::time_point start = Clock::now();
    Pinged pinged{window}, compared{reference};
    long serial = 0;
    long replies = 0;
    long longest = 0;
    long beyond = 0;
    const auto roundOver = [&] { return !pinged.waiting && !compared.waiting; };
    while (msSince(start) < long(seconds * 1000)) {
        if (roundOver()) {
            ++serial; // the "time" of the ping, to tell the replies apart
            pinged.send(display, protocols, ping, serial);
            compared.send(display, protocols, ping, serial);
            XFlush(display);
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 20);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != ClientMessage || event.xclient.message_type != protocols
                || Atom(event.xclient.data.l[0]) != ping || event.xclient.data.l[1] != serial)
                continue;
            const Window from = Window(event.xclient.data.l[2]);
            if (from == window && pinged.answered())
                ++replies;
            else if (from == reference)
                compared.answered();
        }
        longest = std::max(longest, pinged.took());
        if (compared.window != None && (!compared.waiting || roundOver()))
            beyond = std::max(beyond, pinged.took() - compared.took());
        if (roundOver()) {
            pollfd none{-1, 0, 0};
            poll(&none, 0, 20);
        }
    }
    std::printf("replies=%ld max_ms=%ld", replies, longest);
    if (reference != None)
        std::printf(" beyond_reference_ms=%ld", beyond);
    std::printf("\n");
    return 0;
}
