/*
 * The running copy's command server and the client that talks to it over a local socket. Server
 * runs the peer check on each raw descriptor before Qt wraps it. takeConnections gives each client
 * a read cap, a deadline timer and a shared buffer, then answers one newline-ended line through
 * the handler and disconnects. On the client side, exchange checks the socket's place, connects,
 * checks the serving process, sends one line and reads until a newline; sendInstanceCommand
 * escapes the result for a terminal.
 */
#include "startup/CommandServer.h"

#include "startup/CommandChannel.h"
#include "startup/EscapedText.h"
#include "startup/InstanceCommands.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

namespace tc {
namespace {

constexpr int kProbeTimeoutMs = 500;

// True when a copy of the program answers at `path`.
bool someoneListens(const QString& path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    // A leftover socket file with no server behind it fails to connect, so the probe returns
    // false.
    const bool answered = probe.waitForConnected(kProbeTimeoutMs);
    probe.abort();
    return answered;
}

} // namespace

// Drops a connection of another user before Qt makes a socket of it.
class CommandServer::Server : public QLocalServer {
public:
    Server(PeerCheck check, QObject* parent) : QLocalServer(parent), check_(std::move(check)) {}

protected:
    void incomingConnection(quintptr descriptor) override
    {
        // A refused descriptor is closed here, so Qt never makes a socket of it and newConnection
        // is not emitted for it.
        if (!check_(qintptr(descriptor))) {
            dropConnection(qintptr(descriptor));
            return;
        }
        QLocalServer::incomingConnection(descriptor);
    }

private:
    PeerCheck check_;
};

CommandServer::CommandServer(Handler handler, PeerCheck peerCheck, int lineTimeoutMs)
    : handler_(std::move(handler)), server_(new Server(std::move(peerCheck), this)), lineTimeoutMs_(lineTimeoutMs)
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &CommandServer::takeConnections);
}

CommandServer::~CommandServer()
{
    server_->close(); // also removes the socket file
}

bool CommandServer::listen(const QString& path, QString& error)
{
    if (!prepareListenPlace(path, error))
        return false;
    // Asked first: on Windows, listening succeeds on a name another copy has taken.
    if (someoneListens(path)) {
        error = QStringLiteral("Another copy of the program already listens at %1.").arg(path);
        return false;
    }
    // This is reached only after the probe found nobody answering, so it removes a stale file and
    // never a live copy's.
    QLocalServer::removeServer(path);
    if (!server_->listen(path)) {
        error = QStringLiteral("Could not listen at %1: %2").arg(path, server_->errorString());
        return false;
    }
    // The listener is closed when the mode cannot be set, so that nobody connects to a socket
    // others could reach.
    if (!makeListenerPrivate(path, error)) {
        server_->close();
        return false;
    }
    return true;
}

void CommandServer::takeConnections()
{
    // The loop takes every pending connection, since one newConnection signal may cover several.
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        // Qt reads no more than this ahead: a flood costs a line's worth of memory.
        client->setReadBufferSize(kMaxCommandLineBytes);
        // The timer is parented to the client, so it is deleted with it; aborting also emits
        // disconnected, which schedules the client's deleteLater.
        auto* deadline = new QTimer(client);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, client, &QLocalSocket::abort);
        deadline->start(lineTimeoutMs_);
        // The buffer is shared so that it lasts across the separate readyRead calls of the copied
        // lambda.
        auto line = std::make_shared<QByteArray>();
        connect(client, &QLocalSocket::readyRead, this, [this, client, line, deadline] {
            // Reading only the room left keeps the buffer within the cap: with 10 bytes of room,
            // at most 10 are read even if more are waiting.
            line->append(client->read(kMaxCommandLineBytes - line->size()));
            const qsizetype end = line->indexOf('\n');
            if (end < 0) {
                // A full buffer with no newline can never become a line, so the client is dropped.
                if (line->size() >= kMaxCommandLineBytes)
                    client->abort();
                return;
            }
            deadline->stop();
            // One line per connection: whatever follows it is not read.
            disconnect(client, &QLocalSocket::readyRead, this, nullptr);
            QPointer<QLocalSocket> alive(client);
            // The handler gets the text before the newline; a trailing '\r' stays in it.
            const QString answer = handler_(QString::fromUtf8(line->left(end)));
            // A command may run the event loop (a paste does): the client may be gone.
            if (!alive)
                return;
            client->write(answer.toUtf8() + '\n');
            client->disconnectFromServer();
        });
    }
}

namespace {

CommandReply untrusted(const QString& path, const QString& why)
{
    return {CommandReply::Status::Untrusted,
            QStringLiteral("The command socket %1 was not used: %2, so another user could read the commands or "
                           "answer them.")
                .arg(path, why)};
}

CommandReply exchange(const QString& path, const QString& line, int timeoutMs)
{
    if (const std::optional<QString> why = untrustedPlace(path))
        return untrusted(path, *why);
    // One deadline covers the connect and every read, so timeoutMs bounds the whole exchange, not
    // each step.
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return {CommandReply::Status::NotRunning, QStringLiteral("Tamber Clips is not running.")};
    // The checks above name the place; this one the process that really answers.
    if (const std::optional<QString> why = foreignServer(socket.socketDescriptor()))
        return untrusted(path, *why);
    socket.write(line.toUtf8() + '\n');
    QByteArray answer;
    // The loop ends at a newline, at the cap, or when no data comes before the deadline.
    while (!answer.contains('\n') && answer.size() < kMaxCommandLineBytes) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        answer += socket.read(kMaxCommandLineBytes - answer.size());
    }
    const qsizetype end = answer.indexOf('\n');
    const std::optional<CommandAnswer> parsed =
        end < 0 ? std::nullopt : parseAnswerLine(QString::fromUtf8(answer.left(end)));
    // Both a missing newline and a line parseAnswerLine rejects count as no answer.
    if (!parsed)
        return {CommandReply::Status::NotRunning, QStringLiteral("Tamber Clips did not answer.")};
    return {parsed->ok ? CommandReply::Status::Done : CommandReply::Status::Refused, parsed->message};
}

} // namespace

CommandReply sendInstanceCommand(const QString& path, const QString& line, int timeoutMs)
{
    CommandReply reply = exchange(path, line, timeoutMs);
    // Escaping here covers the server's text and the local messages alike.
    reply.message = escapedControls(reply.message);
    return reply;
}

} // namespace tc
