#include "platform/x11/X11WindowSystem.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <QtEndian>

#include <cstring>
#include <iterator>
#include <vector>

// Xlib last: its macros (None, Bool, Status) clash with Qt's headers.
#include "platform/x11/XErrorTrap.h"

#include <X11/Xatom.h>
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
// How long a window may take to come to the front, and how often we look.
constexpr int kActivationTimeoutMs = 500;
constexpr int kActivationPollMs = 5;
// A window manager may pass over a request for a window it is still mapping: ask again.
constexpr int kActivationRepeatMs = 100;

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
    }
    ~Connection() { XCloseDisplay(display); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* const display;
    const Window root;
    Atom clientList, activeWindow, supportingWmCheck, netWmName, utf8String, wmState, netWmState,
        netWmStateAbove, netWmStateSkipTaskbar, netWmPid;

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
        const Window check = firstWindow(root, supportingWmCheck);
        return check != None && firstWindow(check, supportingWmCheck) == check;
    }

    QString caption(Window window) const
    {
        const Property name = property(window, netWmName, utf8String);
        if (name.type == utf8String && name.format == 8)
            return QString::fromUtf8(name.data);
        return legacyCaption(window);
    }

    // WM_NAME, in whichever encoding its owner chose (Latin-1, UTF-8 or compound text).
    QString legacyCaption(Window window) const
    {
        XTextProperty text{};
        if (!XGetWMName(display, window, &text) || !text.value)
            return {};
        QString result;
        char** list = nullptr;
        int count = 0;
        if (Xutf8TextPropertyToTextList(display, &text, &list, &count) >= Success && count > 0)
            result = QString::fromUtf8(list[0]);
        if (list)
            XFreeStringList(list);
        XFree(text.value);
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
        std::vector<Window> result = managed ? windows(root, clientList) : std::vector<Window>{};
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

    // The window manager names the active client; without one, the focus may sit in any
    // window inside the top-level one.
    bool isActive(Window window, bool managed) const
    {
        if (managed)
            return firstWindow(root, activeWindow) == window;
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

WindowId X11WindowSystem::findWindowByCaption(const QString& caption)
{
    if (!x_)
        return 0;
    XErrorTrap trap(x_->display);
    for (Window window : x_->topLevelWindows()) {
        if (x_->caption(window) == caption)
            return window;
    }
    return 0;
}

WindowId X11WindowSystem::foregroundWindow()
{
    if (!x_)
        return 0;
    XErrorTrap trap(x_->display);
    if (x_->windowManagerRunning())
        return x_->firstWindow(x_->root, x_->activeWindow);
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
    XErrorTrap trap(x_->display);
    const Property pid = x_->property(window, x_->netWmPid, XA_CARDINAL, 1);
    // Copied out rather than read in place: the bytes of a QByteArray need not be aligned
    // for a long.
    return pid.format == 32 && pid.data.size() == qsizetype(sizeof(long))
        && qFromUnaligned<long>(pid.data.constData()) == long(getpid());
}

bool X11WindowSystem::restoreAndActivate(WindowId window)
{
    if (!x_ || window == 0)
        return false;
    XErrorTrap trap(x_->display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x_->display, window, &attributes))
        return false;
    // Mapping a withdrawn window shows it again; for an iconified one it asks the window
    // manager to restore it.
    if (attributes.map_state != IsViewable)
        XMapRaised(x_->display, window);
    const bool managed = x_->windowManagerRunning();
    // Keys typed before the window is in front would reach another one, so wait for it.
    QElapsedTimer elapsed;
    elapsed.start();
    for (qint64 lastRequest = -kActivationRepeatMs;; QThread::msleep(kActivationPollMs)) {
        if (elapsed.elapsed() - lastRequest >= kActivationRepeatMs) {
            lastRequest = elapsed.elapsed();
            x_->requestActivation(window, managed);
        }
        if (x_->isActive(window, managed))
            return true;
        if (elapsed.hasExpired(kActivationTimeoutMs))
            return false;
    }
}

void X11WindowSystem::setCaption(WindowId window, const QString& caption)
{
    if (!x_ || window == 0)
        return;
    XErrorTrap trap(x_->display);
    const QByteArray utf8 = caption.toUtf8();
    XChangeProperty(x_->display, window, x_->netWmName, x_->utf8String, 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
    // WM_NAME for older readers, in the encoding they expect (Latin-1 where it fits).
    char* list[] = {const_cast<char*>(utf8.constData())};
    XTextProperty text{};
    if (Xutf8TextListToTextProperty(x_->display, list, 1, XStdICCTextStyle, &text) >= Success) {
        XSetWMName(x_->display, window, &text);
        XFree(text.value);
    }
    // The trap waits for the server as it ends, so every client sees the caption on return.
}

void X11WindowSystem::setTopMost(WindowId window, bool topMost)
{
    if (!x_ || window == 0)
        return;
    XErrorTrap trap(x_->display);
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
    XErrorTrap trap(x_->display);
    x_->sendToWindowManager(window, x_->netWmState, skip ? kNetWmStateAdd : kNetWmStateRemove,
        long(x_->netWmStateSkipTaskbar), None, kSourcePager);
    XFlush(x_->display);
}

QSize X11WindowSystem::screenSizePixels()
{
    if (!x_)
        return {};
    XErrorTrap trap(x_->display);
    Window rootReturn = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(x_->display, x_->root, &rootReturn, &x, &y, &width, &height, &border, &depth))
        return {};
    return {int(width), int(height)};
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
    XErrorTrap trap(x_->display);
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
    XErrorTrap trap(x_->display);
    XWarpPointer(x_->display, None, x_->root, 0, 0, 0, 0, pixels.x(), pixels.y());
    XFlush(x_->display);
}

Qt::KeyboardModifiers X11WindowSystem::keyboardModifiers()
{
    // Qt asks the X server and knows which modifier bit the keymap gives to Alt.
    return QGuiApplication::queryKeyboardModifiers();
}

} // namespace tc
