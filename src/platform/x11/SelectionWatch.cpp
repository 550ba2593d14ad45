#include "platform/x11/SelectionWatch.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include "platform/x11/XErrorTrap.h"

#include <X11/extensions/Xfixes.h>

namespace tc {

struct SelectionWatch::Connection {
    Display* display = nullptr;
    int eventBase = 0;
    Atom clipboard = None;

    ~Connection() { XCloseDisplay(display); }
};

std::unique_ptr<SelectionWatch> SelectionWatch::open()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    auto x = std::make_unique<Connection>();
    x->display = display;
    int errorBase = 0;
    if (!XFixesQueryExtension(display, &x->eventBase, &errorBase))
        return nullptr;
    XErrorTrap trap(display);
    x->clipboard = XInternAtom(display, "CLIPBOARD", False);
    XFixesSelectSelectionInput(display, DefaultRootWindow(display), x->clipboard,
        XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
            | XFixesSelectionClientCloseNotifyMask);
    return std::unique_ptr<SelectionWatch>(new SelectionWatch(std::move(x)));
}

SelectionWatch::SelectionWatch(std::unique_ptr<Connection> x)
    : x_(std::move(x))
{
    stamp_.owner = XGetSelectionOwner(x_->display, x_->clipboard);
}

SelectionWatch::~SelectionWatch() = default;

SelectionStamp SelectionWatch::now()
{
    // The round trip brings every report the server sent before it.
    XSync(x_->display, False);
    while (XPending(x_->display)) {
        XEvent event;
        XNextEvent(x_->display, &event);
        if (event.type != x_->eventBase + XFixesSelectionNotify)
            continue;
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        // A destroyed owner window or a closed owner connection leaves the selection unowned.
        const bool owned = notify.subtype == XFixesSetSelectionOwnerNotify;
        stamp_ = {owned ? notify.owner : 0, stamp_.changes + 1};
    }
    return stamp_;
}

} // namespace tc
