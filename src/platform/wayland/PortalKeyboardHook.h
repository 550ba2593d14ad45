#pragma once
#include "platform/KeyboardHook.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QDBusMessage;

namespace tc {

// The activation key as a shortcut registered with the desktop's global-shortcuts portal on
// the session bus, for Wayland desktops, where no program may grab a key. The options' key is
// only proposed: the desktop may ask the user to confirm it, or let them choose another. So
// nothing here waits for the portal: every answer comes back on the thread that built the
// hook, through the event loop.
class PortalKeyboardHook final : public QObject, public KeyboardHook {
    Q_OBJECT
public:
    // Shows the user why the key is not registered; called once at most.
    using Tell = std::function<void(const QString&)>;

    // The version of the global-shortcuts portal on the session bus; nothing when there is none.
    // Introduces the program to the portal first, by the name of its desktop entry.
    [[nodiscard]] static std::optional<unsigned> offeredVersion();

    explicit PortalKeyboardHook(Tell tell);
    ~PortalKeyboardHook() override;
    PortalKeyboardHook(const PortalKeyboardHook&) = delete;
    PortalKeyboardHook& operator=(const PortalKeyboardHook&) = delete;

    void setHandler(Handler handler) override { handler_ = std::move(handler); }
    // Registers the key in a new portal session (the old one is closed); true at once for F2..F12
    // and 0, as the desktop's answer comes later.
    bool watchActivationKey(int keyCode) override;
    // Nothing to watch: on Wayland the compositor's clipboard reports every copy by itself.
    void watchCopyKeys() override {}

private slots:
    void onResponse(const QDBusMessage& message);
    void onActivated(const QDBusMessage& message);
    void onDeactivated(const QDBusMessage& message);

private:
    enum class Step { None, CreateSession, BindShortcuts };

    void createSession();
    void bindShortcut();
    void request(Step step, const QString& token, const QDBusMessage& call);
    void listenForResponse(const QString& requestPath, bool listen);
    void closeSession(const QString& session);
    void report(const QDBusMessage& message, bool down);
    void fail(const QString& why);
    [[nodiscard]] QString nextToken();

    Handler handler_;
    Tell tell_;
    bool told_ = false;
    int keyCode_ = 0;
    QString session_;     // the portal's session object, once created
    QString pendingPath_; // the request whose answer is awaited
    Step pendingStep_ = Step::None;
    unsigned tokens_ = 0;
};

} // namespace tc
