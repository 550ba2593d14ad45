#pragma once
#include <QAbstractNativeEventFilter>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

struct xcb_connection_t;

namespace tc {

// Takes one key away from every program: passive grabs on the root window, made on Qt's own
// X connection so that the key's events arrive in Qt's event loop, where this filter reads
// and consumes them. Only the plain key is taken, with CapsLock and NumLock in any state;
// with Ctrl, Shift, Alt or Super held the key reaches the focused program as usual.
//
// A held key repeats as key-downs and ends with one key-up. The server repeats a grabbed key
// as a release and a press with the same time stamp; such a release is held back a moment
// and dropped when its press follows.
//
// Without Qt's xcb platform nothing can be grabbed.
class ActivationKeyGrab final : public QAbstractNativeEventFilter {
public:
    // Called with true for each key-down (auto-repeated ones too) and false for the key-up.
    using Report = std::function<void(bool down)>;

    explicit ActivationKeyGrab(Report report);
    ~ActivationKeyGrab() override;
    ActivationKeyGrab(const ActivationKeyGrab&) = delete;
    ActivationKeyGrab& operator=(const ActivationKeyGrab&) = delete;

    // Lets go of the key held so far and takes every key that gives `keysym`. False when
    // another program holds one of its grabs already, or no key gives it; nothing is held
    // then.
    bool grab(std::uint32_t keysym);
    // Lets go of the key; once this returns, the server no longer gives it to us, and a
    // key-up still held back is not reported.
    void release();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        std::uint8_t keyCode = 0;
        std::uint16_t modifiers = 0;
    };

    bool holds(std::uint8_t keyCode) const;
    void keyPressed(std::uint32_t time);
    void keyReleased(std::uint32_t time);

    Report report_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::vector<Grab> grabs_;
    QTimer heldBackRelease_;
    std::uint32_t heldBackReleaseTime_ = 0;
};

} // namespace tc
