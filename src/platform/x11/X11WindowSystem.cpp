#include "platform/x11/X11WindowSystem.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Xlib last: its macros (None, Bool, Status) clash with Qt's headers.
#include "platform/x11/XEventWait.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <unistd.h>

namespace tc {

namespace {

constexpr qreal kTwipsPerInch = 1440;
constexpr int kTwipsPerPixelAt96Dpi = 15;
// Enough for any window list or caption; a property is read in 32-bit units.
constexpr long kMaxPropertyUnits = 1 << 16;
// How deep a window manager's frame may hide the client window inside it.
constexpr int kMaxFrameDepth = 4;
// Source indication of EWMH requests: a pager, i.e. on the user's direct behalf, which
// window managers obey without focus-stealing prevention.
constexpr long kSourcePager = 2;
constexpr long kNetWmStateRemove = 0;
constexpr long kNetWmStateAdd = 1;
// How long a window may take to come to the front.
constexpr int kActivationTimeoutMs = 500;
// A window manager may pass over a request for a window it is still mapping: ask again.
constexpr int kActivationRepeatMs = 100;

// The traps of this connection, which is X11WindowSystem's own: every call leaves it with
// nothing outstanding, so, unlike XErrorTrap, a trap here need not wait for the server on
// entry. A call that only asks needs no wait on leaving either: each of its requests has a
// reply, and a failure comes back in its place. Each wait is a round trip to the server, and
// some of these calls run ten times a second.
class OwnConnectionTrap {
public:
    enum class Leaving { NoWait, WaitForServer };
    explicit OwnConnectionTrap(Display* display, Leaving leaving = Leaving::NoWait)
        : display_(display)
        , wait_(leaving == Leaving::WaitForServer)
        , previous_(XSetErrorHandler(ignore))
    {
    }
    ~OwnConnectionTrap()
    {
        if (wait_)
            XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    OwnConnectionTrap(const OwnConnectionTrap&) = delete;
    OwnConnectionTrap& operator=(const OwnConnectionTrap&) = delete;

private:
    static int ignore(Display*, XErrorEvent*) { return 0; }

    Display* display_;
    bool wait_;
    XErrorHandler previous_;
};

struct Property {
    Atom type = None;
    int format = 0;
    // Format 32 items arrive as longs, whatever the size of a long.
    QByteArray data;
    unsigned long count = 0;
};

int twipsPerPixel(Qt::Orientation orientation)
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return kTwipsPerPixelAt96Dpi;
    const qreal dpi = orientation == Qt::Horizontal ? screen->logicalDotsPerInchX()
                                                    : screen->logicalDotsPerInchY();
    return dpi > 0 ? qRound(kTwipsPerInch / dpi) : kTwipsPerPixelAt96Dpi;
}

} // namespace

class X11WindowSystem::Connection {
public:
    explicit Connection(Display* display)
        : display(display)
        , root(DefaultRootWindow(display))
    {
        const char* names[] = {"_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK",
            "_NET_WM_NAME", "UTF8_STRING", "WM_STATE", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE",
            "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_PID"};
        Atom atoms[std::size(names)];
        XInternAtoms(display, const_cast<char**>(names), int(std::size(names)), False, atoms);
        clientList = atoms[0];
        activeWindow = atoms[1];
        supportingWmCheck = atoms[2];
        netWmName = atoms[3];
        utf8String = atoms[4];
        wmState = atoms[5];
        netWmState = atoms[6];
        netWmStateAbove = atoms[7];
        netWmStateSkipTaskbar = atoms[8];
        netWmPid = atoms[9];
        // The root's properties read every second are kept until the server tells of a change.
        XSelectInput(display, root, PropertyChangeMask);
    }
    ~Connection() { XCloseDisplay(display); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* const display;
    const Window root;
    Atom clientList, activeWindow, supportingWmCheck, netWmName, utf8String, wmState, netWmState,
        netWmStateAbove, netWmStateSkipTaskbar, netWmPid;
    // What the root's properties said when last read, until they change.
    struct RootCache {
        std::optional<bool> wmRunning;
        Window wmCheck = None;
        std::optional<Window> active;
        std::optional<std::vector<Window>> clients;
        // Whether the active window is one of ours: asked every second while it stays the same.
        std::optional<std::pair<Window, bool>> activeIsOurs;
    };
    mutable RootCache cache;
    // The root window's size, and Qt's desktop when it was read.
    QSize screenSize;
    QRect screenSizeSeenWith;

    Property property(Window window, Atom name, Atom type, long maxUnits = kMaxPropertyUnits) const
    {
        Property result;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, name, 0, maxUnits, False, type, &result.type,
                &result.format, &result.count, &remaining, &data)
                == Success
            && data) {
            const qsizetype itemSize = result.format == 32 ? qsizetype(sizeof(long)) : result.format / 8;
            result.data = QByteArray(reinterpret_cast<const char*>(data), qsizetype(result.count) * itemSize);
        }
        if (data)
            XFree(data);
        return result;
    }

    std::vector<Window> windows(Window window, Atom name) const
    {
        const Property p = property(window, name, XA_WINDOW);
        const qsizetype bytes = qsizetype(p.count) * qsizetype(sizeof(unsigned long));
        // An empty list (no other window yet) has no data to copy: memcpy from or to a null
        // pointer is undefined even for no bytes.
        if (p.type != XA_WINDOW || p.format != 32 || p.count == 0 || p.data.size() < bytes)
            return {};
        std::vector<Window> ids(p.count);
        std::memcpy(ids.data(), p.data.constData(), size_t(bytes));
        return ids;
    }

    Window firstWindow(Window window, Atom name) const
    {
        const std::vector<Window> list = windows(window, name);
        return list.empty() ? None : list.front();
    }

    // A window manager that follows the EWMH keeps a live child window naming itself; a
    // stale property left by one that has quit names a dead window.
    bool windowManagerRunning() const
    {
        catchUp();
        if (!cache.wmRunning) {
            cache.wmCheck = firstWindow(root, supportingWmCheck);
            // Told of the check window's end or change from now on; a dead one fails the
            // read below, which answers before this call returns.
            if (cache.wmCheck != None)
                XSelectInput(display, cache.wmCheck, StructureNotifyMask | PropertyChangeMask);
            cache.wmRunning = cache.wmCheck != None && firstWindow(cache.wmCheck, supportingWmCheck) == cache.wmCheck;
        }
        return *cache.wmRunning;
    }

    Window activeClient() const
    {
        catchUp();
        if (!cache.active)
            cache.active = firstWindow(root, activeWindow);
        return *cache.active;
    }

    const std::vector<Window>& clients() const
    {
        catchUp();
        if (!cache.clients)
            cache.clients = windows(root, clientList);
        return *cache.clients;
    }

    void forgetActive() const
    {
        cache.active.reset();
        cache.activeIsOurs.reset();
    }
    void forgetClients() const
    {
        cache.clients.reset();
        cache.activeIsOurs.reset();
    }

    // Forgets what the server has told us changed. The events are read without waiting for
    // the server: a change it made before our last request has reached us by then.
    void catchUp() const
    {
        while (XEventsQueued(display, QueuedAfterReading) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const Window window = event.type == PropertyNotify ? event.xproperty.window : event.xany.window;
            if (window == cache.wmCheck || (window == root && event.xproperty.atom == supportingWmCheck))
                cache.wmRunning.reset();
            else if (window == root && event.xproperty.atom == activeWindow)
                forgetActive();
            else if (window == root && event.xproperty.atom == clientList)
                forgetClients();
        }
    }

    // The captions of the windows: _NET_WM_NAME, else WM_NAME in whichever encoding its owner
    // chose (Latin-1, UTF-8 or compound text); empty for a window that has gone. Every request
    // is sent before the first answer is awaited: one wait for the server, not two a window.
    std::vector<QString> captions(const std::vector<Window>& windows) const
    {
        xcb_connection_t* c = XGetXCBConnection(display);
        std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
        cookies.reserve(windows.size());
        for (Window window : windows) {
            cookies.emplace_back(
                xcb_get_property(c, 0, xcb_window_t(window), xcb_atom_t(netWmName), xcb_atom_t(utf8String), 0,
                    uint32_t(kMaxPropertyUnits)),
                xcb_get_property(c, 0, xcb_window_t(window), XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0,
                    uint32_t(kMaxPropertyUnits)));
        }
        std::vector<QString> result;
        result.reserve(windows.size());
        for (const auto& [netName, name] : cookies) {
            const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> utf8(
                xcb_get_property_reply(c, netName, nullptr), &std::free);
            const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> legacy(
                xcb_get_property_reply(c, name, nullptr), &std::free);
            if (utf8 && utf8->type == utf8String && utf8->format == 8) {
                result.push_back(QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(utf8.get())),
                    xcb_get_property_value_length(utf8.get())));
            } else {
                result.push_back(legacy ? legacyText(*legacy) : QString());
            }
        }
        return result;
    }

    QString legacyText(xcb_get_property_reply_t& reply) const
    {
        if (reply.type == XCB_NONE)
            return {};
        XTextProperty text{};
        text.value = static_cast<unsigned char*>(xcb_get_property_value(&reply));
        text.encoding = reply.type;
        text.format = reply.format;
        text.nitems = reply.value_len;
        QString result;
        char** list = nullptr;
        int count = 0;
        if (Xutf8TextPropertyToTextList(display, &text, &list, &count) >= Success && count > 0)
            result = QString::fromUtf8(list[0]);
        if (list)
            XFreeStringList(list);
        return result;
    }

    bool isClient(Window window) const { return property(window, wmState, wmState, 0).type == wmState; }

    std::vector<Window> children(Window window) const
    {
        Window rootReturn = None, parent = None, *list = nullptr;
        unsigned count = 0;
        std::vector<Window> result;
        if (XQueryTree(display, window, &rootReturn, &parent, &list, &count) && list)
            result.assign(list, list + count);
        if (list)
            XFree(list);
        return result;
    }

    Window parent(Window window) const
    {
        Window rootReturn = None, result = None, *list = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &rootReturn, &result, &list, &count))
            result = None;
        if (list)
            XFree(list);
        return result;
    }

    // The client window that a window manager's frame holds, or None.
    Window clientInside(Window frame, int depth = kMaxFrameDepth) const
    {
        if (isClient(frame))
            return frame;
        if (depth == 0)
            return None;
        for (Window child : children(frame)) {
            if (const Window client = clientInside(child, depth - 1))
                return client;
        }
        return None;
    }

    // The top-level window that holds `window`: the nearest client window above it, or
    // without a window manager, the child of the root.
    Window topLevelOf(Window window) const
    {
        Window topLevel = None;
        for (Window current = window; current != None && current != root; current = parent(current)) {
            if (isClient(current))
                return current;
            topLevel = current;
        }
        return topLevel;
    }

    // The managed windows first, then the root's other children, which include the windows
    // hidden without being destroyed (no client list names those).
    std::vector<Window> topLevelWindows() const
    {
        const bool managed = windowManagerRunning();
        std::vector<Window> result = managed ? clients() : std::vector<Window>{};
        QSet<Window> seen(result.begin(), result.end());
        for (Window child : children(root)) {
            // Without a client list, clients may sit inside the frames of an older window manager.
            const Window client = managed ? None : clientInside(child);
            const Window candidate = client != None ? client : child;
            if (!seen.contains(candidate)) {
                seen.insert(candidate);
                result.push_back(candidate);
            }
        }
        return result;
    }

    void requestActivation(Window window, bool managed) const
    {
        if (managed) {
            sendToWindowManager(window, activeWindow, kSourcePager, CurrentTime, None, 0);
        } else {
            XRaiseWindow(display, window);
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
        }
        XFlush(display);
    }

    // Active for typing: the window manager names the client (without one, nothing does),
    // and the input focus sits in it or in any window inside it. The manager's name alone
    // lags: a click on our window moves the focus at once, while the name still shows the
    // window the user came from until the manager has caught up.
    bool isActive(Window window, bool managed) const
    {
        if (managed && firstWindow(root, activeWindow) != window)
            return false;
        Window focus = None;
        int revertTo = 0;
        XGetInputFocus(display, &focus, &revertTo);
        if (focus == PointerRoot)
            return false;
        for (Window current = focus; current != None && current != root; current = parent(current)) {
            if (current == window)
                return true;
        }
        return false;
    }

    void sendToWindowManager(Window window, Atom message, long d0, long d1, long d2, long d3) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = message;
        event.xclient.format = 32;
        event.xclient.data.l[0] = d0;
        event.xclient.data.l[1] = d1;
        event.xclient.data.l[2] = d2;
        event.xclient.data.l[3] = d3;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
};

X11WindowSystem::X11WindowSystem()
{
    if (Display* display = XOpenDisplay(nullptr))
        x_ = std::make_unique<Connection>(display);
}

X11WindowSystem::~X11WindowSystem() = default;

WindowId X11WindowSystem::findWindowByCaption(const QString& caption, WindowId except)
{
    if (!x_)
        return 0;
    OwnConnectionTrap trap(x_->display);
    const std::vector<Window> windows = x_->topLevelWindows();
    const std::vector<QString> captions = x_->captions(windows);
    for (size_t i = 0; i < windows.size(); ++i) {
        if (captions[i] == caption && windows[i] != except)
            return windows[i];
    }
    return 0;
}

WindowId X11WindowSystem::foregroundWindow()
{
    if (!x_)
        return 0;
    OwnConnectionTrap trap(x_->display);
    if (x_->windowManagerRunning())
        return x_->activeClient();
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(x_->display, &focus, &revertTo);
    if (focus == None || focus == PointerRoot)
        return 0;
    return x_->topLevelOf(focus);
}

bool X11WindowSystem::isOwnWindow(WindowId window)
{
    if (!x_ || window == 0)
        return false;
    OwnConnectionTrap trap(x_->display);
    // The answer for the active window holds until the server tells of another active window
    // or a change of the window list (a window that went, whose id may come back).
    const bool active = x_->windowManagerRunning() && Window(window) == x_->activeClient();
    auto& known = x_->cache.activeIsOurs;
    if (active && known && known->first == Window(window))
        return known->second;
    const Property pid = x_->property(window, x_->netWmPid, XA_CARDINAL, 1);
    // Copied out rather than read in place: the bytes of a QByteArray need not be aligned
    // for a long.
    const bool ours = pid.format == 32 && pid.data.size() == qsizetype(sizeof(long))
        && qFromUnaligned<long>(pid.data.constData()) == long(getpid());
    if (active)
        known = std::pair(Window(window), ours);
    return ours;
}

bool X11WindowSystem::restoreAndActivate(WindowId window)
{
    if (!x_ || window == 0)
        return false;
    OwnConnectionTrap trap(x_->display, OwnConnectionTrap::Leaving::WaitForServer);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x_->display, window, &attributes))
        return false;
    // Mapping a withdrawn window shows it again; for an iconified one it asks the window
    // manager to restore it.
    if (attributes.map_state != IsViewable)
        XMapRaised(x_->display, window);
    const bool managed = x_->windowManagerRunning();
    // Keys typed before the window is in front would reach another one, so wait for it. Both
    // halves of being active come as events: the root's properties are selected already, and
    // the focus coming into the window (or into a window inside it) is selected for the wait.
    XSelectInput(x_->display, window, FocusChangeMask);
    const QDeadlineTimer deadline(kActivationTimeoutMs);
    QDeadlineTimer nextRequest(0);
    bool active = false;
    while (true) {
        if (nextRequest.hasExpired()) {
            x_->requestActivation(window, managed);
            nextRequest.setRemainingTime(kActivationRepeatMs);
        }
        active = x_->isActive(window, managed);
        if (active || deadline.hasExpired())
            break;
        // Any event may be the awaited change, or one that came while we looked: look again.
        if (waitForXEvent(x_->display, std::min(deadline, nextRequest)))
            x_->catchUp();
    }
    XSelectInput(x_->display, window, NoEventMask);
    return active;
}

void X11WindowSystem::setTopMost(WindowId window, bool topMost)
{
    if (!x_ || window == 0)
        return;
    OwnConnectionTrap trap(x_->display, OwnConnectionTrap::Leaving::WaitForServer);
    if (x_->windowManagerRunning()) {
        x_->sendToWindowManager(window, x_->netWmState, topMost ? kNetWmStateAdd : kNetWmStateRemove,
            long(x_->netWmStateAbove), None, kSourcePager);
    } else if (topMost) {
        // Nobody keeps a stacking order without a window manager: bring it up once.
        XRaiseWindow(x_->display, window);
    }
    XFlush(x_->display);
}

void X11WindowSystem::setSkipTaskbar(WindowId window, bool skip)
{
    if (!x_ || window == 0 || !x_->windowManagerRunning())
        return;
    OwnConnectionTrap trap(x_->display, OwnConnectionTrap::Leaving::WaitForServer);
    x_->sendToWindowManager(window, x_->netWmState, skip ? kNetWmStateAdd : kNetWmStateRemove,
        long(x_->netWmStateSkipTaskbar), None, kSourcePager);
    XFlush(x_->display);
}

QSize X11WindowSystem::screenSizePixels()
{
    if (!x_)
        return {};
    // The root window changes size only with the screens, which Qt follows by the server's
    // events: the server is asked again only when Qt has seen them change.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    if (screen && desktop == x_->screenSizeSeenWith && !x_->screenSize.isEmpty())
        return x_->screenSize;
    OwnConnectionTrap trap(x_->display);
    Window rootReturn = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(x_->display, x_->root, &rootReturn, &x, &y, &width, &height, &border, &depth))
        return {};
    x_->screenSizeSeenWith = desktop;
    x_->screenSize = QSize(int(width), int(height));
    return x_->screenSize;
}

int X11WindowSystem::twipsPerPixelX()
{
    return twipsPerPixel(Qt::Horizontal);
}

int X11WindowSystem::twipsPerPixelY()
{
    return twipsPerPixel(Qt::Vertical);
}

QPoint X11WindowSystem::pointerPosition()
{
    if (!x_)
        return {};
    OwnConnectionTrap trap(x_->display);
    Window rootReturn = None, child = None;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned mask = 0;
    if (!XQueryPointer(x_->display, x_->root, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY, &mask))
        return {};
    return {rootX, rootY};
}

void X11WindowSystem::setPointerPosition(QPoint pixels)
{
    if (!x_)
        return;
    OwnConnectionTrap trap(x_->display, OwnConnectionTrap::Leaving::WaitForServer);
    XWarpPointer(x_->display, None, x_->root, 0, 0, 0, 0, pixels.x(), pixels.y());
    XFlush(x_->display);
}

Qt::KeyboardModifiers X11WindowSystem::keyboardModifiers()
{
    // Qt asks the X server and knows which modifier bit the keymap gives to Alt.
    return QGuiApplication::queryKeyboardModifiers();
}

} // namespace tc
