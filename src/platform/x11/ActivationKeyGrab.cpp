#include "platform/x11/ActivationKeyGrab.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <memory>

// X headers last: Xlib's macros (None, Bool, Status) clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace tc {

namespace {

// How long a key-up waits for the press that would make it part of an auto-repeat. The
// server sends both at once; this covers their way through Qt's event reader.
constexpr int kRepeatPressWaitMs = 30;

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPtr<Reply> owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// The server's keyboard mapping: the symbols of every key code.
class KeyboardMapping {
public:
    explicit KeyboardMapping(xcb_connection_t* connection)
        : firstCode_(xcb_get_setup(connection)->min_keycode)
        , reply_(owned(xcb_get_keyboard_mapping_reply(connection,
              xcb_get_keyboard_mapping(connection, firstCode_,
                  xcb_get_setup(connection)->max_keycode - firstCode_ + 1),
              nullptr)))
    {
    }

    // The key codes that give `keysym`: on their own (the first symbol), or with any
    // modifier or layout group when `anyLevel`.
    std::vector<xcb_keycode_t> keyCodesOf(xcb_keysym_t keysym, bool anyLevel) const
    {
        std::vector<xcb_keycode_t> codes;
        const int perCode = reply_ ? reply_->keysyms_per_keycode : 0;
        if (perCode == 0)
            return codes;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply_.get());
        const int count = xcb_get_keyboard_mapping_keysyms_length(reply_.get()) / perCode;
        for (int code = 0; code < count; ++code) {
            const xcb_keysym_t* first = symbols + code * perCode;
            if (anyLevel ? std::find(first, first + perCode, keysym) != first + perCode : *first == keysym)
                codes.push_back(xcb_keycode_t(firstCode_ + code));
        }
        return codes;
    }

private:
    xcb_keycode_t firstCode_;
    ReplyPtr<xcb_get_keyboard_mapping_reply_t> reply_;
};

// The modifier that NumLock sets in the key events' state (Mod2 on most keyboards), or 0
// when no modifier holds it.
std::uint16_t numLockModifier(xcb_connection_t* connection, const KeyboardMapping& mapping)
{
    const std::vector<xcb_keycode_t> numLockKeys = mapping.keyCodesOf(XK_Num_Lock, true);
    const auto modifiers = owned(xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (!modifiers || numLockKeys.empty())
        return 0;
    const int perModifier = modifiers->keycodes_per_modifier;
    const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(modifiers.get());
    const int length = xcb_get_modifier_mapping_keycodes_length(modifiers.get());
    for (int i = 0; i < length; ++i) {
        if (keys[i] != 0 && std::ranges::find(numLockKeys, keys[i]) != numLockKeys.end())
            return std::uint16_t(1u << (i / perModifier));
    }
    return 0;
}

} // namespace

ActivationKeyGrab::ActivationKeyGrab(Report report)
    : report_(std::move(report))
{
    heldBackRelease_.setSingleShot(true);
    heldBackRelease_.setInterval(kRepeatPressWaitMs);
    QObject::connect(&heldBackRelease_, &QTimer::timeout, [this] { report_(false); });
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    connection_ = x11->connection();
    Display* display = x11->display();
    root_ = display ? DefaultRootWindow(display) : xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    app->installNativeEventFilter(this);
}

ActivationKeyGrab::~ActivationKeyGrab()
{
    release();
}

bool ActivationKeyGrab::grab(std::uint32_t keysym)
{
    release();
    if (!connection_)
        return false;
    const KeyboardMapping mapping(connection_);
    const std::uint16_t numLock = numLockModifier(connection_, mapping);
    std::vector<std::uint16_t> variants = {0, XCB_MOD_MASK_LOCK};
    if (numLock != 0 && numLock != XCB_MOD_MASK_LOCK)
        variants.insert(variants.end(), {numLock, std::uint16_t(numLock | XCB_MOD_MASK_LOCK)});

    // All grabs are asked for first and checked after, in one round trip.
    std::vector<std::pair<Grab, xcb_void_cookie_t>> requests;
    for (xcb_keycode_t code : mapping.keyCodesOf(keysym, false)) {
        for (std::uint16_t modifiers : variants) {
            // Not owner_events: the key comes to the root window even while one of our own
            // windows has the focus, so the filter always knows it.
            requests.push_back({{code, modifiers},
                xcb_grab_key_checked(connection_, 0, root_, modifiers, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)});
        }
    }
    bool refused = false;
    for (const auto& [grab, cookie] : requests) {
        // BadAccess: another client has the key with these modifiers.
        if (auto error = owned(xcb_request_check(connection_, cookie)))
            refused = true;
        else
            grabs_.push_back(grab);
    }
    if (refused || grabs_.empty()) {
        release();
        return false;
    }
    return true;
}

void ActivationKeyGrab::release()
{
    heldBackRelease_.stop();
    std::vector<xcb_void_cookie_t> cookies;
    for (const Grab& grab : grabs_)
        cookies.push_back(xcb_ungrab_key_checked(connection_, grab.keyCode, root_, grab.modifiers));
    grabs_.clear();
    // Waiting for the answers makes sure the key goes to the focused program from now on.
    for (xcb_void_cookie_t cookie : cookies)
        owned(xcb_request_check(connection_, cookie));
}

bool ActivationKeyGrab::holds(std::uint8_t keyCode) const
{
    return std::ranges::any_of(grabs_, [&](const Grab& grab) { return grab.keyCode == keyCode; });
}

bool ActivationKeyGrab::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (grabs_.empty() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (key->event != root_ || !holds(key->detail))
        return false;
    if (type == XCB_KEY_PRESS)
        keyPressed(key->time);
    else
        keyReleased(key->time);
    return true;
}

void ActivationKeyGrab::keyPressed(std::uint32_t time)
{
    if (heldBackRelease_.isActive()) {
        heldBackRelease_.stop();
        // A new press, not a repeat: its release happened.
        if (time != heldBackReleaseTime_)
            report_(false);
    }
    report_(true);
}

void ActivationKeyGrab::keyReleased(std::uint32_t time)
{
    // Two releases in a row cannot be a repeat: the first stands.
    if (heldBackRelease_.isActive())
        report_(false);
    heldBackReleaseTime_ = time;
    heldBackRelease_.start();
}

} // namespace tc
