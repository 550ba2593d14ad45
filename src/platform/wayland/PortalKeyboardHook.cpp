#include "platform/wayland/PortalKeyboardHook.h"

#include "platform/wayland/PortalShortcuts.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace tc {

namespace {

// Reading one property: a portal that is there answers at once. A missing one answers with an
// error, or leaves the bus to start it, which this bounds.
constexpr int kProbeTimeoutMs = 3000;

QDBusConnection bus()
{
    return QDBusConnection::sessionBus();
}

// The portal documents the session handle as a string holding an object path; some send an
// object path.
QString sessionHandleOf(const QVariantMap& results)
{
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    if (handle.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return handle.value<QDBusObjectPath>().path();
    return handle.toString();
}

// A call to the portal's own object.
QDBusMessage portalCall(const QString& interface, const QString& member)
{
    return QDBusMessage::createMethodCall(QLatin1String(kPortalService), QLatin1String(kPortalPath), interface, member);
}

QString keyName(int keyCode)
{
    return shortcutTrigger(keyCode).value_or(QString());
}

} // namespace

std::optional<unsigned> PortalKeyboardHook::offeredVersion()
{
    if (!bus().isConnected())
        return std::nullopt;
    // The portal knows a program outside a sandbox by its desktop entry only when told, and must
    // be told before any other call: it then names us in its dialog and keeps one set of our
    // shortcuts. Portals without this registry answer with an error, which changes nothing.
    QDBusMessage introduce =
        portalCall(QStringLiteral("org.freedesktop.host.portal.Registry"), QStringLiteral("Register"));
    introduce << QStringLiteral("tamberclips") << QVariantMap();
    bus().send(introduce);
    QDBusMessage get = portalCall(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QLatin1String(kShortcutsInterface) << QStringLiteral("version");
    const QDBusMessage reply = bus().call(get, QDBus::Block, kProbeTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool number = false;
    const unsigned version = reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt(&number);
    return number ? std::optional<unsigned>(version) : std::nullopt;
}

PortalKeyboardHook::PortalKeyboardHook(Tell tell) : tell_(std::move(tell))
{
    registerPortalTypes();
    // The portal reports the shortcuts of every session of ours on its own object.
    bus().connect(QLatin1String(kPortalService), QLatin1String(kPortalPath), QLatin1String(kShortcutsInterface),
                  QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
    bus().connect(QLatin1String(kPortalService), QLatin1String(kPortalPath), QLatin1String(kShortcutsInterface),
                  QStringLiteral("Deactivated"), this, SLOT(onDeactivated(QDBusMessage)));
}

PortalKeyboardHook::~PortalKeyboardHook()
{
    closeSession(session_);
}

bool PortalKeyboardHook::watchActivationKey(int keyCode)
{
    if (keyCode != 0 && !shortcutTrigger(keyCode))
        return false;
    // The same key again (the options saved unchanged) must not ask the user again.
    if (keyCode == keyCode_)
        return true;
    closeSession(session_);
    session_.clear();
    // A request under way is still listened to: a session it opens is closed when it comes.
    pendingPath_.clear();
    pendingStep_ = Step::None;
    keyCode_ = keyCode;
    if (keyCode != 0)
        createSession();
    return true;
}

void PortalKeyboardHook::createSession()
{
    const QString token = nextToken();
    QDBusMessage call = portalCall(QLatin1String(kShortcutsInterface), QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("session_handle_token"), nextToken()}};
    request(Step::CreateSession, token, call);
}

void PortalKeyboardHook::bindShortcut()
{
    const QString token = nextToken();
    QDBusMessage call = portalCall(QLatin1String(kShortcutsInterface), QStringLiteral("BindShortcuts"));
    const PortalShortcutList shortcuts{
        {QLatin1String(kActivateShortcutId),
         {{QStringLiteral("description"), QStringLiteral("Show Tamber Clips")},
          {QStringLiteral("preferred_trigger"), keyName(keyCode_)}}}};
    // No parent window: ours is an X11 one, which a Wayland desktop's dialog cannot sit on.
    call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    request(Step::BindShortcuts, token, call);
}

void PortalKeyboardHook::request(Step step, const QString& token, const QDBusMessage& call)
{
    // Listening before the call: the answer may arrive before the call's own reply.
    const QString expected = portalRequestPath(bus().baseService(), token);
    pendingPath_ = expected;
    pendingStep_ = step;
    listenForResponse(expected, true);
    auto* watcher = new QDBusPendingCallWatcher(bus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, expected](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError())
            listenForResponse(expected, false); // no answer will come
        if (pendingPath_ != expected)
            return; // given up since: another key was chosen
        if (reply.isError()) {
            pendingPath_.clear();
            pendingStep_ = Step::None;
            fail(QStringLiteral("The desktop's global-shortcuts service failed: %1").arg(reply.error().message()));
            return;
        }
        // A portal older than the tokens answers on a path of its own choosing.
        const QString handle = reply.value().path();
        if (handle != expected) {
            listenForResponse(expected, false);
            listenForResponse(handle, true);
            pendingPath_ = handle;
        }
    });
}

void PortalKeyboardHook::listenForResponse(const QString& requestPath, bool listen)
{
    const QString service = QLatin1String(kPortalService);
    const QString interface = QLatin1String(kRequestInterface);
    const QString name = QStringLiteral("Response");
    if (listen)
        bus().connect(service, requestPath, interface, name, this, SLOT(onResponse(QDBusMessage)));
    else
        bus().disconnect(service, requestPath, interface, name, this, SLOT(onResponse(QDBusMessage)));
}

void PortalKeyboardHook::onResponse(const QDBusMessage& message)
{
    listenForResponse(message.path(), false);
    const QList<QVariant> arguments = message.arguments();
    const unsigned code = arguments.value(0).toUInt();
    const QVariantMap results = qdbus_cast<QVariantMap>(arguments.value(1));
    if (message.path() != pendingPath_) {
        // A session asked for before another key was chosen: nobody will use it.
        closeSession(sessionHandleOf(results));
        return;
    }
    const Step step = pendingStep_;
    pendingPath_.clear();
    pendingStep_ = Step::None;
    if (code != 0) {
        if (step == Step::BindShortcuts) {
            closeSession(session_);
            session_.clear();
        }
        fail(QStringLiteral("The desktop did not register the activation key %1 as a global shortcut.")
                 .arg(keyName(keyCode_)));
        return;
    }
    if (step == Step::CreateSession) {
        session_ = sessionHandleOf(results);
        if (session_.isEmpty())
            fail(QStringLiteral("The desktop's global-shortcuts service opened no session."));
        else
            bindShortcut();
    }
    // After BindShortcuts the key is the desktop's: the user may have chosen another one there.
}

void PortalKeyboardHook::onActivated(const QDBusMessage& message)
{
    report(message, true);
}

void PortalKeyboardHook::onDeactivated(const QDBusMessage& message)
{
    report(message, false);
}

void PortalKeyboardHook::report(const QDBusMessage& message, bool down)
{
    const QList<QVariant> arguments = message.arguments();
    if (session_.isEmpty() || arguments.size() < 2 || arguments.at(0).value<QDBusObjectPath>().path() != session_
        || arguments.at(1).toString() != QLatin1String(kActivateShortcutId))
        return;
    if (handler_)
        handler_({HookSource::Activation, down, keyCode_});
}

void PortalKeyboardHook::closeSession(const QString& session)
{
    if (session.isEmpty())
        return;
    // Nothing to wait for: a session the portal no longer has is closed all the same.
    bus().send(QDBusMessage::createMethodCall(QLatin1String(kPortalService), session, QLatin1String(kSessionInterface),
                                              QStringLiteral("Close")));
}

void PortalKeyboardHook::fail(const QString& why)
{
    if (told_ || !tell_)
        return;
    told_ = true;
    tell_(why + QStringLiteral("\nTo bring Tamber Clips up with a key, bind the command \"tamberclips --activate\" "
                               "to it in the desktop's keyboard settings."));
}

QString PortalKeyboardHook::nextToken()
{
    return QStringLiteral("tamberclips%1").arg(++tokens_);
}

} // namespace tc
