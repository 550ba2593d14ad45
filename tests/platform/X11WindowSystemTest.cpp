// Runs on a private desktop (tests/e2e/with_desktop.sh): Xvfb 1280x1024 with openbox.
#include "platform/x11/X11WindowSystem.h"

#include "DesktopTesting.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

// Last: Xlib defines macros (None, Bool, Status) that clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <poll.h>

#include "XConnection.h"

namespace tc {
namespace {

using test::eventually;
using test::run;

QString hexId(WindowId window)
{
    return "0x" + QString::number(window, 16);
}

bool isViewable(WindowId window)
{
    return run("xwininfo", {"-id", hexId(window)}).contains("Map State: IsViewable");
}

QString netWmState(WindowId window)
{
    return run("xprop", {"-id", hexId(window), "_NET_WM_STATE"});
}

// A connection of the test's own, to arrange what the program's windows cannot show.
class TestDisplay {
public:
    Display* get() const { return display_; }
    Window root() const { return DefaultRootWindow(display_); }

    // An unmapped window named the old way: WM_NAME only, Latin-1.
    Window createNamedWindow(const char* latin1Name)
    {
        const Window window = XCreateSimpleWindow(display_, root(), 0, 0, 50, 50, 0, 0, 0);
        XStoreName(display_, window, latin1Name);
        XSync(display_, False);
        return window;
    }
    // A window no window manager makes the active one (override-redirect), shown.
    Window unmanagedWindow()
    {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        const Window window = XCreateWindow(display_, root(), 0, 0, 50, 50, 0, CopyFromParent, InputOutput,
            CopyFromParent, CWOverrideRedirect, &attributes);
        XMapWindow(display_, window);
        XSync(display_, False);
        return window;
    }
    Window deadWindow()
    {
        const Window window = createNamedWindow("gone");
        XDestroyWindow(display_, window);
        XSync(display_, False);
        return window;
    }
    Window rootWindowProperty(const char* name)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        Window result = None;
        XGetWindowProperty(display_, root(), XInternAtom(display_, name, False), 0, 1, False, XA_WINDOW,
            &type, &format, &count, &remaining, &data);
        if (data && count == 1)
            result = *reinterpret_cast<Window*>(data);
        if (data)
            XFree(data);
        return result;
    }
    void setRootWindowProperty(const char* name, Window value) { setRootWindowList(name, {value}); }
    std::vector<Window> rootWindowList(const char* name)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        std::vector<Window> result;
        XGetWindowProperty(display_, root(), XInternAtom(display_, name, False), 0, 4096, False, XA_WINDOW,
            &type, &format, &count, &remaining, &data);
        if (data && format == 32)
            result.assign(reinterpret_cast<Window*>(data), reinterpret_cast<Window*>(data) + count);
        if (data)
            XFree(data);
        return result;
    }
    void setRootWindowList(const char* name, std::vector<Window> windows)
    {
        XChangeProperty(display_, root(), XInternAtom(display_, name, False), XA_WINDOW, 32, PropModeReplace,
            reinterpret_cast<unsigned char*>(windows.data()), int(windows.size()));
        XSync(display_, False);
    }

private:
    test::XConnection connection_;
    Display* display_ = connection_.get();
};

// Waits up to five seconds for the connection to have an event to read.
bool readable(Display* display)
{
    pollfd socket{ConnectionNumber(display), POLLIN, 0};
    return XPending(display) > 0 || ::poll(&socket, 1, 5000) > 0;
}

// Counts the property reads that any client makes while it records: the activation wait reads
// which window the window manager names active each time it looks, and a quiet desktop reads
// little else.
class LookCounter {
public:
    LookCounter()
    {
        XRecordRange* range = XRecordAllocRange();
        range->core_requests.first = range->core_requests.last = X_GetProperty;
        XRecordClientSpec clients = XRecordAllClients;
        context_ = XRecordCreateContext(control_.get(), 0, &clients, 1, &range, 1);
        XFree(range);
        XSync(control_.get(), False);
        XRecordEnableContextAsync(data_.get(), context_, intercept, reinterpret_cast<XPointer>(this));
        processUntil(started_);
    }
    LookCounter(const LookCounter&) = delete;
    LookCounter& operator=(const LookCounter&) = delete;

    int stop()
    {
        XRecordDisableContext(control_.get(), context_);
        XSync(control_.get(), False);
        processUntil(ended_);
        XRecordFreeContext(control_.get(), context_);
        return looks_;
    }

private:
    // The recorded data are replies, not events: Xlib may have read them already.
    void processUntil(const bool& seen)
    {
        QElapsedTimer timer;
        timer.start();
        for (XRecordProcessReplies(data_.get()); !seen && !timer.hasExpired(5000);
             XRecordProcessReplies(data_.get())) {
            pollfd socket{ConnectionNumber(data_.get()), POLLIN, 0};
            ::poll(&socket, 1, 10);
        }
    }

    static void intercept(XPointer self, XRecordInterceptData* data)
    {
        auto* counter = reinterpret_cast<LookCounter*>(self);
        counter->started_ |= data->category == XRecordStartOfData;
        counter->ended_ |= data->category == XRecordEndOfData;
        counter->looks_ += data->category == XRecordFromClient;
        XRecordFreeData(data);
    }

    test::XConnection control_, data_;
    XRecordContext context_ = 0;
    bool started_ = false, ended_ = false;
    int looks_ = 0;
};

// Another client that makes `window` the active one, as a window manager would, once it sees
// the request to activate it: the change comes while the activation waits.
class ActivatesOnRequest {
public:
    explicit ActivatesOnRequest(Window window)
        : thread_([this, window] { run(window); })
    {
        listening_.get_future().wait();
    }
    ~ActivatesOnRequest() { thread_.join(); }
    ActivatesOnRequest(const ActivatesOnRequest&) = delete;
    ActivatesOnRequest& operator=(const ActivatesOnRequest&) = delete;

    bool acted() const { return acted_; }

private:
    void run(Window window)
    {
        test::XConnection connection;
        Display* display = connection.get();
        const Window root = DefaultRootWindow(display);
        const Atom activeWindow = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        XSelectInput(display, root, SubstructureNotifyMask);
        XSync(display, False);
        listening_.set_value();
        XEvent event{};
        while (readable(display)) {
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == activeWindow
                && event.xclient.window == window)
                break;
        }
        if (event.type != ClientMessage)
            return;
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XChangeProperty(display, root, activeWindow, XA_WINDOW, 32, PropModeReplace,
            reinterpret_cast<unsigned char*>(&window), 1);
        XSync(display, False);
        acted_ = true;
    }

    std::promise<void> listening_;
    std::atomic<bool> acted_ = false;
    std::thread thread_;
};

class X11WindowSystemTest : public ::testing::Test {
protected:
    // A top-level window that the window manager has mapped (and, being new, focused).
    std::unique_ptr<QWindow> showWindow(const QString& caption)
    {
        auto window = std::make_unique<QWindow>();
        window->setTitle(caption);
        window->resize(200, 100);
        window->show();
        EXPECT_TRUE(eventually([&] { return isViewable(window->winId()); })) << qPrintable(caption);
        return window;
    }

    X11WindowSystem windows;
};

TEST_F(X11WindowSystemTest, FindsAWindowOnlyByItsExactCaption)
{
    const QString caption = "Tamber Clips          3/4/2024  9:05";
    const auto window = showWindow(caption);
    const auto accented = showWindow(QString::fromUtf8("Zwischenablage \u2013 Gr\u00f6\u00dfe"));

    EXPECT_EQ(windows.findWindowByCaption(caption), window->winId());
    EXPECT_EQ(windows.findWindowByCaption(accented->title()), accented->winId());
    for (const QString& near : {caption.left(12), caption + ".", caption.toUpper(), " " + caption})
        EXPECT_EQ(windows.findWindowByCaption(near), 0u) << qPrintable(near);
}

TEST_F(X11WindowSystemTest, FindsHiddenAndUnmanagedWindows)
{
    const auto hidden = showWindow("Hidden in the tray");
    hidden->hide();
    ASSERT_TRUE(eventually([&] { return !isViewable(hidden->winId()); }));
    EXPECT_EQ(windows.findWindowByCaption("Hidden in the tray"), hidden->winId());

    TestDisplay test;
    const Window legacy = test.createNamedWindow("Caf\xe9 legacy");
    EXPECT_EQ(windows.findWindowByCaption(QString::fromUtf8("Caf\u00e9 legacy")), legacy);
}

// As at the start of a session, before any window is managed: an empty list holds no window
// (and no data to copy), and the search goes on through the other windows.
TEST_F(X11WindowSystemTest, AnEmptyWindowListIsSearchedLikeAnyOther)
{
    TestDisplay test;
    const Window unlisted = test.createNamedWindow("Not in the list");
    const std::vector<Window> managed = test.rootWindowList("_NET_CLIENT_LIST");
    test.setRootWindowList("_NET_CLIENT_LIST", {});
    EXPECT_EQ(windows.findWindowByCaption("Not in the list"), unlisted);
    EXPECT_EQ(windows.findWindowByCaption("No such window"), 0u);
    test.setRootWindowList("_NET_CLIENT_LIST", managed);
}

// A window may go between the listing and the reading of its caption: the search passes over
// it, the program goes on, and a window behind it is still found.
TEST_F(X11WindowSystemTest, AWindowGoneFromTheListIsPassedOver)
{
    TestDisplay test;
    const Window named = test.createNamedWindow("Behind a gone window");
    const std::vector<Window> managed = test.rootWindowList("_NET_CLIENT_LIST");
    test.setRootWindowList("_NET_CLIENT_LIST", {test.deadWindow(), named});
    const XErrorHandler previous = XSetErrorHandler(nullptr);
    EXPECT_EQ(windows.findWindowByCaption("Behind a gone window"), named);
    EXPECT_EQ(windows.findWindowByCaption("gone"), 0u);
    EXPECT_FALSE(windows.isOwnWindow(test.deadWindow()));
    XSetErrorHandler(previous);
    test.setRootWindowList("_NET_CLIENT_LIST", managed);
}

TEST_F(X11WindowSystemTest, ActivationReturnsOnceTheWindowIsTheForeground)
{
    const auto first = showWindow("First target");
    const auto second = showWindow("Second target");
    for (const QWindow* target : {first.get(), second.get(), first.get()}) {
        EXPECT_TRUE(windows.restoreAndActivate(target->winId())) << qPrintable(target->title());
        EXPECT_EQ(windows.foregroundWindow(), target->winId()) << qPrintable(target->title());
    }
}

TEST_F(X11WindowSystemTest, ActivationFailsForAWindowThatCannotComeToTheFront)
{
    const auto working = showWindow("Working program");
    ASSERT_TRUE(windows.restoreAndActivate(working->winId()));
    TestDisplay test;
    // A window the window manager does not manage never becomes the active one.
    const Window popup = test.unmanagedWindow();

    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(windows.restoreAndActivate(popup));
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_FALSE(windows.restoreAndActivate(0));
}

// The wait looks again when the server tells of a change, or when it asks the window manager
// again (every 100 ms), not every few milliseconds: a window that never comes to the front
// costs a handful of looks, and one made active meanwhile is seen without a poll.
TEST_F(X11WindowSystemTest, ActivationWaitsForTheServersEventsRatherThanPolling)
{
    TestDisplay test;
    const Window active = test.rootWindowProperty("_NET_ACTIVE_WINDOW");
    const Window popup = test.unmanagedWindow();
    {
        LookCounter looks;
        EXPECT_FALSE(windows.restoreAndActivate(popup));
        EXPECT_LT(looks.stop(), 25) << "a 5 ms poll looks a hundred times in the half second";
    }
    {
        ActivatesOnRequest other(popup);
        EXPECT_TRUE(windows.restoreAndActivate(popup));
        EXPECT_TRUE(other.acted());
    }
    test.setRootWindowProperty("_NET_ACTIVE_WINDOW", active);
    XDestroyWindow(test.get(), popup);
    XSync(test.get(), False);
}

TEST_F(X11WindowSystemTest, RestoresAMinimizedOrHiddenWindow)
{
    const auto other = showWindow("Other program");
    struct Case {
        const char* how;
        void (*putAway)(QWindow&);
    };
    const Case cases[] = {
        {"minimized", [](QWindow& w) { run("xdotool", {"windowminimize", hexId(w.winId())}); }},
        {"hidden", [](QWindow& w) { w.hide(); }},
    };
    for (const Case& c : cases) {
        const auto window = showWindow("Put away");
        c.putAway(*window);
        ASSERT_TRUE(eventually([&] { return !isViewable(window->winId()); })) << c.how;
        windows.restoreAndActivate(other->winId());

        EXPECT_TRUE(windows.restoreAndActivate(window->winId())) << c.how;
        EXPECT_TRUE(isViewable(window->winId())) << c.how;
        EXPECT_EQ(windows.foregroundWindow(), window->winId()) << c.how;
    }
}

TEST_F(X11WindowSystemTest, TopMostSetsTheAboveStateWithoutActivating)
{
    const auto floating = showWindow("Floating column");
    const auto working = showWindow("Working program");
    ASSERT_TRUE(windows.restoreAndActivate(working->winId()));

    windows.setTopMost(floating->winId(), true);
    EXPECT_TRUE(eventually([&] { return netWmState(floating->winId()).contains("_NET_WM_STATE_ABOVE"); }));
    windows.setTopMost(floating->winId(), false);
    EXPECT_TRUE(eventually([&] { return !netWmState(floating->winId()).contains("_NET_WM_STATE_ABOVE"); }));
    EXPECT_EQ(windows.foregroundWindow(), working->winId());
}

// What the root's properties say is kept between calls, which come every second, only until
// they change: another client's change is seen as soon as the server's note of it arrives,
// which the server sends on its own time, not at the other client's request.
TEST_F(X11WindowSystemTest, RootPropertiesChangedByAnotherClientAreSeenOnceTheServerTellsOfThem)
{
    const auto first = showWindow("Seen one");
    const auto second = showWindow("Seen two");
    TestDisplay test;
    const Window active = test.rootWindowProperty("_NET_ACTIVE_WINDOW");
    for (const QWindow* window : {first.get(), second.get(), first.get()}) {
        test.setRootWindowProperty("_NET_ACTIVE_WINDOW", window->winId());
        EXPECT_TRUE(eventually([&] { return windows.foregroundWindow() == window->winId(); }))
            << window->title().toStdString();
    }
    test.setRootWindowProperty("_NET_ACTIVE_WINDOW", active);
}

TEST_F(X11WindowSystemTest, StaleWindowManagerPropertiesAreNotTrusted)
{
    const auto first = showWindow("Focus one");
    const auto second = showWindow("Focus two");
    ASSERT_TRUE(windows.restoreAndActivate(second->winId()));

    // What a window manager that has quit leaves behind.
    TestDisplay test;
    const Window check = test.rootWindowProperty("_NET_SUPPORTING_WM_CHECK");
    test.setRootWindowProperty("_NET_SUPPORTING_WM_CHECK", test.deadWindow());
    test.setRootWindowProperty("_NET_ACTIVE_WINDOW", first->winId());

    EXPECT_EQ(windows.foregroundWindow(), second->winId());
    EXPECT_TRUE(windows.restoreAndActivate(first->winId()));
    EXPECT_EQ(windows.foregroundWindow(), first->winId());

    test.setRootWindowProperty("_NET_SUPPORTING_WM_CHECK", check);
}

TEST_F(X11WindowSystemTest, RequestsOnAVanishedWindowAreHarmless)
{
    TestDisplay test;
    const Window gone = test.deadWindow();
    // Xlib's own handler ends the process on the first failed request.
    const XErrorHandler previous = XSetErrorHandler(nullptr);
    EXPECT_FALSE(windows.restoreAndActivate(gone));
    windows.setTopMost(gone, true);
    XSetErrorHandler(previous);
}

TEST_F(X11WindowSystemTest, ScreenMetricsAndPointer)
{
    EXPECT_EQ(windows.screenSizePixels(), QSize(1280, 1024));
    EXPECT_EQ(windows.twipsPerPixelX(), 15);
    EXPECT_EQ(windows.twipsPerPixelY(), 15);
    EXPECT_EQ(windows.screenSizeTwips(), QSize(19200, 15360));

    run("xdotool", {"mousemove", "100", "200"});
    EXPECT_TRUE(eventually([&] { return windows.pointerPosition() == QPoint(100, 200); }));
}

TEST(X11WindowSystemWithoutDisplay, AnswersNothing)
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    X11WindowSystem windows;
    qputenv("DISPLAY", display);

    EXPECT_EQ(windows.findWindowByCaption("anything"), 0u);
    EXPECT_EQ(windows.foregroundWindow(), 0u);
    EXPECT_EQ(windows.screenSizePixels(), QSize());
    EXPECT_EQ(windows.pointerPosition(), QPoint());
    EXPECT_FALSE(windows.restoreAndActivate(1));
    windows.setTopMost(1, true);
}

} // namespace
} // namespace tc
