#include "platform/x11/CopyKeyRecorder.h"

#include <QSocketNotifier>

#include <array>
#include <vector>

// Xlib last: its macros (None, Bool, Status) clash with Qt's headers.
#include "platform/x11/XErrorTrap.h"

#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>

namespace tc {

namespace {

constexpr int kVirtualKeyC = 67;
constexpr int kVirtualKeyInsert = 45;
constexpr int kKeyCodes = 256;

struct RecordedKey {
    bool down = false;
    KeyCode code = 0;
    unsigned state = 0; // modifiers held just before the event
};

} // namespace

class CopyKeyRecorder::Recording {
public:
    Recording(Display* control, Display* data, Report report)
        : control_(control)
        , data_(data)
        , report_(std::move(report))
    {
    }
    ~Recording()
    {
        notifier_.reset();
        // Closing the data connection syncs it, which ends only once the server has closed
        // the recording: disable it first, and have the server act on that.
        if (context_) {
            XErrorTrap trap(control_);
            XRecordDisableContext(control_, context_);
            XRecordFreeContext(control_, context_);
        }
        XCloseDisplay(data_);
        XCloseDisplay(control_);
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Asks the server for every key event of every client from now on.
    bool enable()
    {
        XRecordRange* range = XRecordAllocRange();
        if (!range)
            return false;
        range->device_events.first = KeyPress;
        range->device_events.last = KeyRelease;
        XRecordClientSpec clients = XRecordAllClients;
        XRecordState* state = nullptr;
        {
            XErrorTrap trap(control_);
            context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
            // A round trip that fails when the server refused the context.
            if (context_ && !XRecordGetContext(control_, context_, &state))
                context_ = 0;
        }
        XFree(range);
        if (!context_)
            return false;
        XRecordFreeState(state);
        // The data connection is the server's from here on: it carries the recorded events
        // and takes no other request, so it is only ever read, never synced.
        if (!XRecordEnableContextAsync(data_, context_, intercept, reinterpret_cast<XPointer>(this)))
            return false;
        XFlush(data_);
        notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(data_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readRecorded(); });
        return true;
    }

private:
    static void intercept(XPointer closure, XRecordInterceptData* recorded)
    {
        auto* self = reinterpret_cast<Recording*>(closure);
        // data_len counts 4-byte units; a key event is one whole xEvent.
        if (recorded->category == XRecordFromServer && recorded->data_len * 4 >= sizeof(xEvent)) {
            const auto* event = reinterpret_cast<const xEvent*>(recorded->data);
            const int type = event->u.u.type & 0x7f;
            if (type == KeyPress || type == KeyRelease)
                self->recorded_.push_back({type == KeyPress, event->u.u.detail, event->u.keyButtonPointer.state});
        }
        XRecordFreeData(recorded);
    }

    // Reports after Xlib has returned: a handler that lets events run could otherwise come
    // back into Xlib while it is busy with this connection.
    void readRecorded()
    {
        notifier_->setEnabled(false);
        XRecordProcessReplies(data_);
        std::vector<RecordedKey> keys;
        keys.swap(recorded_);
        for (const RecordedKey& key : keys)
            handle(key);
        notifier_->setEnabled(true);
    }

    void handle(const RecordedKey& key)
    {
        int& heldCopyKey = copyKeyHeld_[key.code];
        if (key.down && (key.state & ControlMask)) {
            heldCopyKey = copyKeyOf(key.code);
            if (heldCopyKey)
                report_(true, heldCopyKey);
        } else if (!key.down && heldCopyKey) {
            // Ctrl may be let go first: the key-up belongs to the key-down reported.
            report_(false, heldCopyKey);
            heldCopyKey = 0;
        }
    }

    // Read at each use, so a keyboard layout switched meanwhile counts; only keys pressed
    // with Ctrl get here.
    int copyKeyOf(KeyCode code) const
    {
        int perCode = 0;
        KeySym* symbols = XGetKeyboardMapping(control_, code, 1, &perCode);
        int copyKey = 0;
        for (int i = 0; symbols && i < perCode && !copyKey; ++i) {
            if (symbols[i] == XK_c || symbols[i] == XK_C)
                copyKey = kVirtualKeyC;
            else if (symbols[i] == XK_Insert)
                copyKey = kVirtualKeyInsert;
        }
        if (symbols)
            XFree(symbols);
        return copyKey;
    }

    Display* control_;
    Display* data_;
    Report report_;
    XRecordContext context_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<RecordedKey> recorded_;
    // The copy key (virtual-key code) that each key code went down as, 0 for none.
    std::array<int, kKeyCodes> copyKeyHeld_{};
};

std::unique_ptr<CopyKeyRecorder> CopyKeyRecorder::start(Report report)
{
    Display* control = XOpenDisplay(nullptr);
    if (!control)
        return nullptr;
    Display* data = XOpenDisplay(nullptr);
    int major = 0, minor = 0;
    if (!data || !XRecordQueryVersion(control, &major, &minor)) {
        if (data)
            XCloseDisplay(data);
        XCloseDisplay(control);
        return nullptr;
    }
    auto recording = std::make_unique<Recording>(control, data, std::move(report));
    if (!recording->enable())
        return nullptr;
    return std::unique_ptr<CopyKeyRecorder>(new CopyKeyRecorder(std::move(recording)));
}

CopyKeyRecorder::CopyKeyRecorder(std::unique_ptr<Recording> recording)
    : recording_(std::move(recording))
{
}

CopyKeyRecorder::~CopyKeyRecorder() = default;

} // namespace tc
