// A desktop's global-shortcuts portal, alone on the session bus it is given
// (DBUS_SESSION_BUS_ADDRESS), for the end-to-end tests. It owns the portal's name, creates
// sessions and binds shortcuts with the portal's requests and their Response signals, and says
// on stdout what it did, one line each: "ready", "registered APP_ID" (a program outside a sandbox
// naming itself, which must come before its first portal call), "bound ID TRIGGER" (or "refused ID TRIGGER"
// with --refuse, which answers every binding as cancelled by the user), "closed". A line "press"
// on stdin reports the last bound session's "activate" shortcut pressed (Activated), "release"
// released (Deactivated); the end of stdin ends it.
// usage: fakeportal [--refuse]
#include "platform/wayland/PortalShortcuts.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSet>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace {

// The value returned for the shortcuts interface's "version" property in getProperty.
constexpr unsigned kVersion = 1;
// The Response code sent for every binding under --refuse; the successful answers in this file
// send 0.
constexpr unsigned kCancelled = 1;

// Flushes after each line so that a test reading the pipe sees every line as soon as it is said,
// not when a buffer fills.
void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Registered with SubPath, so it receives the calls on the portal path and on every session path
// below it; handleMessage routes each call by interface and member, and returning false leaves a
// call unanswered by this object.
class FakePortal final : public QDBusVirtualObject {
public:
    explicit FakePortal(bool refuse) : refuse_(refuse) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") && member == QLatin1String("Get"))
            return getProperty(message, connection);
        // Close is answered for any path, but only a known session is removed, after which
        // BindShortcuts on it gets NotFound and report sends nothing for it.
        if (message.interface() == QLatin1String(tc::kSessionInterface) && member == QLatin1String("Close")) {
            sessions_.remove(message.path());
            say(QStringLiteral("closed"));
            connection.send(message.createReply());
            return true;
        }
        if (message.interface() == QLatin1String("org.freedesktop.host.portal.Registry")
            && member == QLatin1String("Register"))
            return registerApp(message, connection);
        // Only calls on the shortcuts interface mark the caller in called_; Properties Get, Close
        // and Register do not, so they never block a later Register.
        if (message.interface() != QLatin1String(tc::kShortcutsInterface))
            return false;
        // The caller is marked before the member is checked, so even an unknown shortcuts member
        // counts as a portal call.
        called_.insert(message.service());
        if (member == QLatin1String("CreateSession"))
            return createSession(message, connection);
        if (member == QLatin1String("BindShortcuts"))
            return bindShortcuts(message, connection);
        return false;
    }

    // Sends the signal with the last bound session, the activate shortcut's id, a timestamp of 0
    // and no options; it is a signal, not a reply to any caller.
    void report(const QDBusConnection& connection, const QString& signal)
    {
        if (bound_.isEmpty() || !sessions_.contains(bound_))
            return;
        QDBusMessage activated = QDBusMessage::createSignal(QLatin1String(tc::kPortalPath),
                                                            QLatin1String(tc::kShortcutsInterface), signal);
        activated << QVariant::fromValue(QDBusObjectPath(bound_)) << QString::fromLatin1(tc::kActivateShortcutId)
                  << qulonglong(0) << QVariantMap();
        connection.send(activated);
    }

private:
    bool getProperty(const QDBusMessage& message, const QDBusConnection& connection)
    {
        const QList<QVariant> arguments = message.arguments();
        // A missing argument reads as an empty string, so a short Get also gets InvalidArgs rather
        // than the version.
        if (arguments.value(0).toString() != QLatin1String(tc::kShortcutsInterface)
            || arguments.value(1).toString() != QLatin1String("version"))
            connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such property")));
        else
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(kVersion))));
        return true;
    }

    bool registerApp(const QDBusMessage& message, const QDBusConnection& connection)
    {
        // Keyed by the caller's unique bus name: once that name has made a shortcuts call,
        // Register is refused with AccessDenied and no "registered" line is printed.
        if (called_.contains(message.service())) {
            connection.send(message.createErrorReply(QDBusError::AccessDenied,
                                                     QStringLiteral("registered after a portal call")));
            return true;
        }
        say(QStringLiteral("registered ") + message.arguments().value(0).toString());
        connection.send(message.createReply());
        return true;
    }

    // The request's reply now, its Response after it, as a portal sends them.
    static void answer(const QDBusMessage& message, const QDBusConnection& connection, const QString& token,
                       unsigned response, const QVariantMap& results)
    {
        // The reply carries the request path made from the caller's name and handle_token; the
        // Response signal on that path follows it, in that order.
        const QString request = tc::portalRequestPath(message.service(), token);
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage signal = QDBusMessage::createSignal(request, QLatin1String(tc::kRequestInterface),
                                                         QStringLiteral("Response"));
        signal << response << results;
        connection.send(signal);
    }

    bool createSession(const QDBusMessage& message, const QDBusConnection& connection)
    {
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(0));
        // The session path is built like a request path from session_handle_token, with every
        // "/request/" turned into "/session/".
        QString session = tc::portalRequestPath(message.service(), options.value("session_handle_token").toString());
        session.replace(QLatin1String("/request/"), QLatin1String("/session/"));
        sessions_.insert(session);
        answer(message, connection, options.value("handle_token").toString(), 0,
               {{QStringLiteral("session_handle"), session}});
        return true;
    }

    bool bindShortcuts(const QDBusMessage& message, const QDBusConnection& connection)
    {
        const QList<QVariant> arguments = message.arguments();
        const QString session = arguments.value(0).value<QDBusObjectPath>().path();
        // An unknown or closed session gets NotFound before any line is printed.
        if (!sessions_.contains(session)) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                     QStringLiteral("no such session")));
            return true;
        }
        tc::PortalShortcutList shortcuts = qdbus_cast<tc::PortalShortcutList>(arguments.value(1));
        // Two shortcuts with ids a and b and preferred triggers X and Y print "bound a X b Y";
        // each shortcut's properties are cut down to its description and a trigger_description
        // equal to the preferred trigger.
        QStringList line{refuse_ ? QStringLiteral("refused") : QStringLiteral("bound")};
        for (tc::PortalShortcut& shortcut : shortcuts) {
            const QString trigger = shortcut.properties.value(QStringLiteral("preferred_trigger")).toString();
            line << shortcut.id << trigger;
            shortcut.properties = {{QStringLiteral("description"), shortcut.properties.value("description")},
                                   {QStringLiteral("trigger_description"), trigger}};
        }
        say(line.join(u' '));
        // The handle_token comes from the options in the fourth argument, not from the first as in
        // CreateSession.
        const QString token = qdbus_cast<QVariantMap>(arguments.value(3)).value("handle_token").toString();
        // A refusal leaves bound_ as it was, so press and release still go to any session bound
        // earlier.
        if (refuse_) {
            answer(message, connection, token, kCancelled, {});
            return true;
        }
        // Only the latest successful binding receives press and release.
        bound_ = session;
        answer(message, connection, token, 0, {{QStringLiteral("shortcuts"), QVariant::fromValue(shortcuts)}});
        return true;
    }

    bool refuse_;
    QSet<QString> called_; // the callers that have made a portal call
    // The open session paths, added by CreateSession and removed by Close.
    QSet<QString> sessions_;
    QString bound_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    tc::registerPortalTypes();
    const bool refuse = application.arguments().contains(QStringLiteral("--refuse"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakePortal portal(refuse);
    // The object is registered before the name is owned; if either step fails the program ends
    // with code 1.
    if (!bus.registerVirtualObject(QLatin1String(tc::kPortalPath), &portal, QDBusConnection::SubPath)
        || !bus.registerService(QLatin1String(tc::kPortalService))) {
        std::fprintf(stderr, "fakeportal: cannot own the portal on the session bus: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    // Holds a partial line between reads until its newline arrives.
    QByteArray input;
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, &application, [&] {
        char chunk[256];
        const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
        // Zero bytes mean the end of stdin, which ends the program, as does a failed read.
        if (count <= 0) {
            application.quit();
            return;
        }
        input.append(chunk, count);
        // Each complete line is handled in turn and any unfinished tail is kept; lines are
        // trimmed, and lines other than press and release are ignored.
        for (qsizetype end = input.indexOf('\n'); end >= 0; end = input.indexOf('\n')) {
            const QByteArray line = input.left(end).trimmed();
            input.remove(0, end + 1);
            if (line == "press")
                portal.report(bus, QStringLiteral("Activated"));
            else if (line == "release")
                portal.report(bus, QStringLiteral("Deactivated"));
        }
    });
    // Said only after the name is owned and stdin is watched; calls that arrive before exec wait
    // until the event loop runs.
    say(QStringLiteral("ready"));
    return application.exec();
}
