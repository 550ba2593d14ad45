// Runs on a private desktop (tests/e2e/with_desktop.sh). xdotool presses keys as a user
// would; a window of another X client has the focus and shows which keys still reach it.
#include "platform/x11/X11KeyboardHook.h"

#include "DesktopTesting.h"

#include <QGuiApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Last: Xlib defines macros (None, Bool, Status) that clash with other headers.
#include <X11/Xlib.h>

#include "XConnection.h"
#include <X11/keysym.h>

namespace tc {
namespace {

using test::eventually;
using test::run;

constexpr int kF5 = 116;
constexpr int kF9 = 120;
constexpr int kC = 67;
constexpr int kInsert = 45;

std::string describe(HookSource source, bool down, int keyCode)
{
    return std::string(source == HookSource::Activation ? "activation " : "copy ") + (down ? "down " : "up ")
        + std::to_string(keyCode);
}

using Reports = std::vector<std::string>;

// Both key events of one tap, as the hook reports them.
Reports tapped(HookSource source, int keyCode)
{
    return {describe(source, true, keyCode), describe(source, false, keyCode)};
}

// Lets Qt handle events for a moment, for reports that should not come.
void settle()
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

void press(const QStringList& xdotoolArguments)
{
    run("xdotool", xdotoolArguments);
}

// A client of its own: a window that has the input focus and notes the keys it receives.
class FocusedWindow {
public:
    FocusedWindow()
    {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.event_mask = KeyPressMask | StructureNotifyMask;
        window_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0, CopyFromParent,
            InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
        XMapWindow(display_, window_);
        XEvent event;
        XWindowEvent(display_, window_, StructureNotifyMask, &event);
        while (event.type != MapNotify)
            XWindowEvent(display_, window_, StructureNotifyMask, &event);
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XSync(display_, False);
    }
    // The keys pressed in the window since the last call, by their unshifted symbol. Every
    // key that a finished xdotool sent is in.
    std::vector<KeySym> takePressedKeys()
    {
        XSync(display_, False);
        std::vector<KeySym> keys;
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == KeyPress)
                keys.push_back(XLookupKeysym(&event.xkey, 0));
        }
        return keys;
    }

private:
    test::XConnection connection_;
    Display* display_ = connection_.get();
    Window window_ = 0;
};

// Another program's passive grabs of a key on the root window, held while this lives.
class OtherProgramGrab {
public:
    // False when someone else holds the key with these modifiers.
    bool grab(KeySym keysym, unsigned modifiers)
    {
        refused = false;
        XSync(display_, False);
        const XErrorHandler previous = XSetErrorHandler(noteRefusal);
        XGrabKey(display_, XKeysymToKeycode(display_, keysym), modifiers, DefaultRootWindow(display_), False,
            GrabModeAsync, GrabModeAsync);
        XSync(display_, False);
        XSetErrorHandler(previous);
        return !refused;
    }

private:
    static int noteRefusal(Display*, XErrorEvent* error)
    {
        refused = refused || error->error_code == BadAccess;
        return 0;
    }
    static inline bool refused = false;

    test::XConnection connection_;
    Display* display_ = connection_.get();
};

// The modifier states in which the activation key is taken. NumLock is Mod2 on the test
// server's keyboard.
constexpr unsigned kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

long count(const std::vector<KeySym>& keys, KeySym key)
{
    return std::ranges::count(keys, key);
}

class X11KeyboardHookTest : public ::testing::Test {
protected:
    // One window for all tests: when a focused window goes away, the window manager moves
    // the focus a moment later, which would race with the next window taking it.
    static void SetUpTestSuite() { window = new FocusedWindow; }
    static void TearDownTestSuite() { delete window; }

    void SetUp() override
    {
        hook.setHandler([this](const HookEvent& event) {
            reports.push_back(describe(event.source, event.down, event.keyCode));
            // Asks to keep every key from the focused program.
            return true;
        });
        window->takePressedKeys();
    }

    // Waits for `expected` reports and a moment more for any that should not come.
    Reports reported(const Reports& expected)
    {
        eventually([&] { return reports.size() >= expected.size(); });
        settle();
        Reports all;
        all.swap(reports);
        return all;
    }

    static inline FocusedWindow* window = nullptr;
    X11KeyboardHook hook;
    Reports reports;
};

TEST_F(X11KeyboardHookTest, TheActivationKeyIsTakenWithAnyLockState)
{
    ASSERT_TRUE(hook.watchActivationKey(kF9));
    const struct {
        const char* name;
        QStringList locks; // toggled on before the key and off after it
    } cases[] = {
        {"no lock", {}},
        {"NumLock", {"Num_Lock"}},
        {"CapsLock", {"Caps_Lock"}},
        {"NumLock and CapsLock", {"Num_Lock", "Caps_Lock"}},
    };
    for (const auto& c : cases) {
        if (!c.locks.isEmpty())
            press(QStringList{"key"} + c.locks);
        press({"key", "F9"});
        EXPECT_EQ(reported(tapped(HookSource::Activation, kF9)), tapped(HookSource::Activation, kF9)) << c.name;
        if (!c.locks.isEmpty())
            press(QStringList{"key"} + c.locks);
        EXPECT_EQ(count(window->takePressedKeys(), XK_F9), 0) << c.name;
    }

    // Only the plain key is taken: with Ctrl or Shift it belongs to the focused program.
    press({"key", "ctrl+F9", "shift+F9"});
    EXPECT_EQ(reported({}), Reports{});
    EXPECT_EQ(count(window->takePressedKeys(), XK_F9), 2);
}

TEST_F(X11KeyboardHookTest, AnotherKeyOrNoneLetsThePreviousKeyGo)
{
    ASSERT_TRUE(hook.watchActivationKey(kF9));
    ASSERT_TRUE(hook.watchActivationKey(kF5));
    press({"key", "F9", "F5"});
    EXPECT_EQ(reported(tapped(HookSource::Activation, kF5)), tapped(HookSource::Activation, kF5));
    std::vector<KeySym> keys = window->takePressedKeys();
    EXPECT_EQ(count(keys, XK_F9), 1);
    EXPECT_EQ(count(keys, XK_F5), 0);

    ASSERT_TRUE(hook.watchActivationKey(0));
    press({"key", "F9", "F5"});
    EXPECT_EQ(reported({}), Reports{});
    keys = window->takePressedKeys();
    EXPECT_EQ(count(keys, XK_F9), 1);
    EXPECT_EQ(count(keys, XK_F5), 1);
    // Not one lock variant stays grabbed.
    OtherProgramGrab other;
    for (unsigned modifiers : kLockVariants)
        EXPECT_TRUE(other.grab(XK_F5, modifiers)) << modifiers;
}

TEST_F(X11KeyboardHookTest, AKeyAnotherProgramHoldsIsRefusedAndNothingIsWatched)
{
    ASSERT_TRUE(hook.watchActivationKey(kF5));
    {
        // The other program holds only one of the variants: F9 with both locks on.
        OtherProgramGrab other;
        ASSERT_TRUE(other.grab(XK_F9, LockMask | Mod2Mask));
        EXPECT_FALSE(hook.watchActivationKey(kF9));
    }
    OtherProgramGrab next;
    for (unsigned modifiers : kLockVariants)
        EXPECT_TRUE(next.grab(XK_F9, modifiers)) << modifiers;
    press({"key", "F5"});
    EXPECT_EQ(reported({}), Reports{});
    EXPECT_EQ(count(window->takePressedKeys(), XK_F5), 1);
}

TEST_F(X11KeyboardHookTest, CopyKeysAreReportedAndStillReachTheFocusedProgram)
{
    hook.watchCopyKeys();
    const struct {
        QStringList keys;
        Reports reports;
        KeySym reaching; // the key that reaches the window all the same
    } cases[] = {
        {{"ctrl+c"}, tapped(HookSource::CopyKeys, kC), XK_c},
        {{"ctrl+Insert"}, tapped(HookSource::CopyKeys, kInsert), XK_Insert},
        // Other keys and other modifiers are not reported; the last key shows that the
        // reports of the keys before it would have come.
        {{"c", "shift+Insert", "ctrl+v", "ctrl+x", "ctrl+c"}, tapped(HookSource::CopyKeys, kC), XK_v},
    };
    for (const auto& c : cases) {
        press(QStringList{"key"} + c.keys);
        EXPECT_EQ(reported(c.reports), c.reports) << qPrintable(c.keys.join(' '));
        EXPECT_EQ(count(window->takePressedKeys(), c.reaching), 1) << qPrintable(c.keys.join(' '));
    }

    // The key-up comes though Ctrl is let go first.
    press({"keydown", "ctrl", "keydown", "Insert", "keyup", "ctrl", "keyup", "Insert"});
    EXPECT_EQ(reported(tapped(HookSource::CopyKeys, kInsert)), tapped(HookSource::CopyKeys, kInsert));
}

TEST_F(X11KeyboardHookTest, AHeldKeyRepeatsItsKeyDownAndEndsWithOneKeyUp)
{
    ASSERT_TRUE(hook.watchActivationKey(kF9));
    hook.watchCopyKeys();
    const struct {
        QStringList held; // the last one repeats
        HookSource source;
        int keyCode;
        KeySym symbol;
    } cases[] = {
        {{"F9"}, HookSource::Activation, kF9, XK_F9},
        {{"ctrl", "c"}, HookSource::CopyKeys, kC, XK_c},
    };
    for (const auto& c : cases) {
        QStringList keys;
        for (const QString& key : c.held)
            keys << "keydown" << key;
        // The server repeats a key after 660 ms, then 25 times a second.
        keys << "sleep" << "1";
        for (auto key = c.held.rbegin(); key != c.held.rend(); ++key)
            keys << "keyup" << *key;
        press(keys);
        const std::string down = describe(c.source, true, c.keyCode);
        const Reports all = reported({down, down, down, describe(c.source, false, c.keyCode)});
        ASSERT_GE(all.size(), 4u);
        EXPECT_EQ(std::ranges::count(all, down), long(all.size()) - 1);
        EXPECT_EQ(all.back(), describe(c.source, false, c.keyCode));
        // The grabbed key reaches nobody; the copy keys reach the focused program, every
        // repeat of them.
        const long reaching = count(window->takePressedKeys(), c.symbol);
        EXPECT_EQ(reaching, c.source == HookSource::Activation ? 0 : long(all.size()) - 1);
    }
}

} // namespace
} // namespace tc
