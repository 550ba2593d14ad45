#include "platform/x11/X11KeySender.h"

#include "platform/EventPause.h"
#include "platform/KeySymbols.h"
#include "platform/x11/SelectionRequestCounter.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

// Xlib last: its macros (None, Bool, Status) clash with Qt's headers.
#include "platform/x11/XErrorTrap.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tc {

namespace {

// After a waited send, how long the target gets to act on the keys at most. For a paste that
// is asking this process for the clipboard, and the wait ends with that request; other keys
// show nothing of their effect and get the whole time.
constexpr int kDeliveryMs = 20;
// A spare key code stays mapped this long after its last use, so that the target has read
// the new mapping before it changes again.
constexpr int kSpareKeyLifetimeMs = 1000;
constexpr int kKeymapBytes = 32;
constexpr int kModifierRows = 8;
// The modifier map's rows of keys that are held; Lock is a state instead.
constexpr int kHeldModifierRows[] = {
    ShiftMapIndex, ControlMapIndex, Mod1MapIndex, Mod2MapIndex, Mod3MapIndex, Mod4MapIndex, Mod5MapIndex};

struct KeyOnBoard {
    KeyCode code = 0;
    bool shift = false; // the symbol is the key's second level
};

// The keyboard as the server has it now: the symbols of every key in the layout group in
// use, and the modifier keys. Read afresh for every send: the user may switch layouts.
class Layout {
public:
    explicit Layout(Display* display)
        : xkb_(XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd))
        , modifiers_(XGetModifierMapping(display))
    {
        XkbStateRec state{};
        if (XkbGetState(display, XkbUseCoreKbd, &state) == Success)
            group_ = state.group;
    }
    ~Layout()
    {
        if (xkb_)
            XkbFreeKeyboard(xkb_, 0, True);
        if (modifiers_)
            XFreeModifiermap(modifiers_);
    }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // A key that gives `symbol` on its own or with Shift alone, preferring the former.
    std::optional<KeyOnBoard> find(KeySym symbol) const
    {
        std::optional<KeyOnBoard> shifted;
        for (int code = minCode(); code <= maxCode(); ++code) {
            if (symbolAt(KeyCode(code), 0) == symbol)
                return KeyOnBoard{KeyCode(code), false};
            if (!shifted && symbolAt(KeyCode(code), 1) == symbol && shiftGivesSecondLevel(KeyCode(code)))
                shifted = KeyOnBoard{KeyCode(code), true};
        }
        return shifted;
    }

    KeySym symbolAt(KeyCode code, int level) const
    {
        const int group = groupOf(code);
        if (group < 0 || level >= XkbKeyGroupWidth(xkb_, code, group))
            return NoSymbol;
        return XkbKeySymEntry(xkb_, code, level, group);
    }

    // A key code with no symbol at all that nobody holds down, or 0.
    KeyCode spareCode(const char* pressed) const
    {
        for (int code = minCode(); code <= maxCode(); ++code) {
            if (!isDown(pressed, KeyCode(code)) && !isModifier(KeyCode(code)) && hasNoSymbol(KeyCode(code)))
                return KeyCode(code);
        }
        return 0;
    }

    std::vector<KeyCode> modifierKeys(int row) const
    {
        std::vector<KeyCode> keys;
        for (int i = 0; modifiers_ && i < modifiers_->max_keypermod; ++i) {
            if (const KeyCode code = modifiers_->modifiermap[row * modifiers_->max_keypermod + i])
                keys.push_back(code);
        }
        return keys;
    }

    static bool isDown(const char* pressed, KeyCode code) { return pressed[code / 8] & (1 << (code % 8)); }

private:
    int minCode() const { return xkb_ && xkb_->map ? xkb_->min_key_code : 1; }
    int maxCode() const { return xkb_ && xkb_->map ? xkb_->max_key_code : 0; }

    // The group a key shows in the group in use: keys with fewer groups fold it into range
    // as the server does.
    int groupOf(KeyCode code) const
    {
        if (!xkb_ || !xkb_->map || code < xkb_->min_key_code || code > xkb_->max_key_code)
            return -1;
        const int groups = XkbKeyNumGroups(xkb_, code);
        if (groups == 0)
            return -1;
        if (group_ < groups)
            return group_;
        const unsigned char info = XkbKeyGroupInfo(xkb_, code);
        switch (XkbOutOfRangeGroupAction(info)) {
        case XkbClampIntoRange:
            return groups - 1;
        case XkbRedirectIntoRange:
            return XkbOutOfRangeGroupNumber(info) < groups ? XkbOutOfRangeGroupNumber(info) : 0;
        default:
            return group_ % groups;
        }
    }

    bool shiftGivesSecondLevel(KeyCode code) const
    {
        const XkbKeyTypePtr type = XkbKeyKeyType(xkb_, code, groupOf(code));
        for (int i = 0; i < type->map_count; ++i) {
            const XkbKTMapEntryRec& entry = type->map[i];
            if (entry.active && entry.mods.mask == ShiftMask && entry.level == 1)
                return true;
        }
        return false;
    }

    bool hasNoSymbol(KeyCode code) const
    {
        const KeySym* symbols = XkbKeySymsPtr(xkb_, code);
        for (int i = 0; i < XkbKeyNumSyms(xkb_, code); ++i) {
            if (symbols[i] != NoSymbol)
                return false;
        }
        return true;
    }

    bool isModifier(KeyCode code) const
    {
        if (!modifiers_)
            return false;
        const KeyCode* keys = modifiers_->modifiermap;
        return std::find(keys, keys + kModifierRows * modifiers_->max_keypermod, code)
            != keys + kModifierRows * modifiers_->max_keypermod;
    }

    XkbDescPtr xkb_;
    XModifierKeymap* modifiers_;
    int group_ = 0;
};

} // namespace

class X11KeySender::Connection {
public:
    explicit Connection(Display* display)
        : display(display)
    {
    }
    ~Connection()
    {
        giveBackSpares();
        XCloseDisplay(display);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Modifiers still held, by the user (an Alt+click) or by a tool, would join ours and
    // turn Ctrl+V into Ctrl+Alt+V. They are let go, and not pressed again afterwards: a
    // modifier pressed alone after the paste could open the target's menu, and the user's
    // own release of the key later does no harm.
    void releaseHeldModifiers(const Layout& layout, const char* pressed)
    {
        for (int row : kHeldModifierRows) {
            for (KeyCode code : layout.modifierKeys(row)) {
                if (Layout::isDown(pressed, code))
                    XTestFakeKeyEvent(display, code, False, CurrentTime);
            }
        }
    }

    // Maps `symbol` onto a spare key code; false when the keyboard has none left.
    std::optional<KeyOnBoard> borrowSpare(const Layout& layout, const char* pressed, KeySym symbol)
    {
        const KeyCode code = layout.spareCode(pressed);
        if (code == 0)
            return std::nullopt;
        KeySym symbols[] = {symbol, symbol};
        XChangeKeyboardMapping(display, code, int(std::size(symbols)), symbols, 1);
        spares.emplace_back(code, symbol);
        return KeyOnBoard{code, false};
    }

    // Puts back the spare key codes that still have our symbols (a layout switched since
    // then has its own).
    void giveBackSpares()
    {
        if (spares.empty())
            return;
        XErrorTrap trap(display);
        const Layout layout(display);
        for (const auto& [code, symbol] : spares) {
            KeySym none = NoSymbol;
            if (layout.symbolAt(code, 0) == symbol)
                XChangeKeyboardMapping(display, code, 1, &none, 1);
        }
        spares.clear();
    }

    // The key, with the modifiers pressed before it and let go after it in reverse order.
    void type(const Layout& layout, KeyOnBoard key, KeyStroke::Modifiers modifiers)
    {
        if (key.shift)
            modifiers |= KeyStroke::Shift;
        // Alt is Mod1 on every common layout.
        const std::pair<KeyStroke::Modifier, int> rows[] = {
            {KeyStroke::Shift, ShiftMapIndex}, {KeyStroke::Control, ControlMapIndex}, {KeyStroke::Alt, Mod1MapIndex}};
        std::vector<KeyCode> held;
        for (const auto& [modifier, row] : rows) {
            const std::vector<KeyCode> keys = layout.modifierKeys(row);
            if ((modifiers & modifier) && !keys.empty())
                held.push_back(keys.front());
        }
        for (KeyCode code : held)
            XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, key.code, True, CurrentTime);
        XTestFakeKeyEvent(display, key.code, False, CurrentTime);
        for (auto it = held.rbegin(); it != held.rend(); ++it)
            XTestFakeKeyEvent(display, *it, False, CurrentTime);
    }

    Display* const display;
    std::vector<std::pair<KeyCode, KeySym>> spares;
};

X11KeySender::X11KeySender()
    : requests_(SelectionRequestCounter::install())
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    int event = 0, error = 0, opcode = 0, major = 0, minor = 0;
    int xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion; // the version we ask for
    if (XTestQueryExtension(display, &event, &error, &major, &minor)
        && XkbQueryExtension(display, &opcode, &event, &error, &xkbMajor, &xkbMinor)) {
        x_ = std::make_unique<Connection>(display);
    } else {
        XCloseDisplay(display);
    }
    giveBackSpares_.setSingleShot(true);
    giveBackSpares_.setInterval(kSpareKeyLifetimeMs);
    QObject::connect(&giveBackSpares_, &QTimer::timeout, [this] {
        if (x_)
            x_->giveBackSpares();
    });
}

X11KeySender::~X11KeySender() = default;

void X11KeySender::send(const KeyStrokes& keys, bool wait)
{
    if (!x_)
        return;
    if (requests_)
        requests_->restart();
    {
        XErrorTrap trap(x_->display);
        char pressed[kKeymapBytes] = {};
        XQueryKeymap(x_->display, pressed);
        auto layout = std::make_unique<Layout>(x_->display);
        x_->releaseHeldModifiers(*layout, pressed);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const KeyStroke::Modifiers modifiers = keys.at(i).modifiers;
            const KeySym symbol = KeySym(keysymAt(keys, i));
            if (symbol == NoSymbol)
                continue;
            std::optional<KeyOnBoard> key = layout->find(symbol);
            if (!key) {
                key = x_->borrowSpare(*layout, pressed, symbol);
                // The layout read now knows the spare, for this symbol's next use.
                layout = std::make_unique<Layout>(x_->display);
            }
            if (key)
                x_->type(*layout, *key, modifiers);
        }
        // The trap ends with XSync: every key has reached the server.
    }
    if (!x_->spares.empty())
        giveBackSpares_.start();
    if (wait)
        letEventsRun(kDeliveryMs, [this] { return requests_ && requests_->count() > 0; });
}

} // namespace tc
