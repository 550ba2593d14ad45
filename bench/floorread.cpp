// The floor a clipboard capture is measured against: an X client that stays connected, waits
// for the CLIPBOARD owner to change and reads the new content for one target straight into a
// file, large content by INCR too. No process start, no decoding, nothing but the transfer.
//
// usage: floorread TARGET [OUT-FILE]
//
// Prints "ready" once it watches, then a line per owner change:
//   "owner WINDOW AT"         AT: the moment the change reached this client, in seconds of
//                             CLOCK_MONOTONIC (the clock of Python's time.monotonic())
// and, with an OUT-FILE and a new owner (not None), once the file is complete:
//   "read BYTES MS"           MS: milliseconds from that moment to the file written and closed
// or "failed WHY". Without an OUT-FILE it only stamps the changes, so that a benchmark can start
// its clock at the event without competing for the content. It runs until it is stopped.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <time.h>
#include <unistd.h>

namespace {

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Blocks until the next event of the given type for the window arrives; false after 10 s.
bool nextEvent(Display* display, Window window, int type, XEvent& event)
{
    const double deadline = now() + 10;
    while (now() < deadline) {
        if (XCheckTypedWindowEvent(display, window, type, &event))
            return true;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 100);
    }
    return false;
}

struct Reader {
    Display* display;
    Window window;
    Atom clipboard, target, property, incr;

    // Appends the property's whole value to the file, deleting it; the value's byte count, or
    // -1 when the file cannot be written. `type` receives the property's type.
    long drain(int fd, Atom& type)
    {
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 0x1fffffff, True, AnyPropertyType, &type,
                               &format, &count, &after, &data)
            != Success)
            return -1;
        const long bytes = long(count) * (format == 32 ? long(sizeof(long)) : format / 8);
        const bool written = type == incr || bytes == 0 || write(fd, data, size_t(bytes)) == bytes;
        XFree(data);
        return written ? bytes : -1;
    }

    // Reads the owner's content into the file; the byte count, or an explanation.
    std::string read(const char* path, Time when, long& total)
    {
        XConvertSelection(display, clipboard, target, property, window, when);
        XFlush(display);
        XEvent event;
        if (!nextEvent(display, window, SelectionNotify, event))
            return "no answer";
        if (event.xselection.property == None)
            return "refused";
        // The changes so far (the answer's own property set) are not pieces of an INCR.
        while (XCheckTypedWindowEvent(display, window, PropertyNotify, &event)) {
        }
        const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return "cannot open the file";
        Atom type = None;
        total = drain(fd, type);
        if (type == incr) {
            // Deleting the INCR property (drain did) asks for the first piece; each piece is
            // a new value of the property, the last one empty.
            total = 0;
            for (long piece = 1; piece > 0;) {
                do {
                    if (!nextEvent(display, window, PropertyNotify, event)) {
                        close(fd);
                        return "INCR stalled";
                    }
                } while (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue);
                piece = drain(fd, type);
                total = piece < 0 ? -1 : total + piece;
            }
        }
        if (close(fd) != 0 || total < 0)
            return "cannot write the file";
        return {};
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    int fixesEvent = 0, fixesError = 0;
    if (!display || !XFixesQueryExtension(display, &fixesEvent, &fixesError))
        return 1;
    const Window root = DefaultRootWindow(display);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    Reader reader{display, window, XInternAtom(display, "CLIPBOARD", False),
                  XInternAtom(display, argv[1], False), XInternAtom(display, "FLOOR_READ", False),
                  XInternAtom(display, "INCR", False)};
    XFixesSelectSelectionInput(display, root, reader.clipboard, XFixesSetSelectionOwnerNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        const double at = now();
        if (event.type != fixesEvent + XFixesSelectionNotify)
            continue;
        const auto& change = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        std::printf("owner %lu %.6f\n", change.owner, at);
        if (argc == 3 && change.owner != None) {
            long bytes = 0;
            const std::string failure = reader.read(argv[2], change.selection_timestamp, bytes);
            if (failure.empty())
                std::printf("read %ld %.3f\n", bytes, (now() - at) * 1000);
            else
                std::printf("failed %s\n", failure.c_str());
        }
        std::fflush(stdout);
    }
}
