#include "startup/CommandServer.h"

#include "startup/EscapedText.h"
#include "startup/InstanceCommands.h"
#include "startup/PrivateEntry.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcessEnvironment>
#include <QTimer>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tc {
namespace {

constexpr mode_t kSocketMode = 0600;
constexpr mode_t kFolderMode = 0700;
constexpr int kProbeTimeoutMs = 500;

// Where the socket's folder is ours to make (under /tmp), someone else may have made it first:
// both ends check that it is the user's own. The runtime folder is the desktop's, private
// already.
bool folderIsOursToMake(const QString& folder)
{
    return folder.startsWith(QLatin1String("/tmp/"));
}

// A folder for the socket that only this user can enter: made when missing, refused when it
// belongs to someone else or others may enter it.
bool preparePrivateFolder(const QString& folder, QString& error)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), kFolderMode) != 0 && errno != EEXIST) {
        error = QStringLiteral("%1 could not be made.").arg(folder);
        return false;
    }
    const PrivateEntry entry = checkPrivateFolder(folder);
    if (entry.state != PrivateEntry::State::Ours) {
        error = QStringLiteral("%1 is not a private folder of this user: it %2.")
                    .arg(folder, entry.state == PrivateEntry::State::Missing ? QStringLiteral("is gone") : entry.why);
        return false;
    }
    return true;
}

QString socketFileName()
{
    QString display = QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY"));
    for (QChar& c : display) {
        if (!c.isLetterOrNumber() && c != '.')
            c = '_';
    }
    return display.isEmpty() ? QStringLiteral("tamberclips.sock") : QStringLiteral("tamberclips-%1.sock").arg(display);
}

// True when a copy of the program answers at `path`.
bool someoneListens(const QString& path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    const bool answered = probe.waitForConnected(kProbeTimeoutMs);
    probe.abort();
    return answered;
}

// The user the process at the other end of the connected local socket `fd` runs as.
std::optional<uid_t> peerUid(int fd)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return std::nullopt;
    return peer.uid;
}

} // namespace

QString commandSocketPath()
{
    const QString runtime = QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString folder = runtime.startsWith('/') && QDir(runtime).exists()
                               ? runtime
                               : QStringLiteral("/tmp/tamberclips-%1").arg(::geteuid());
    return QDir::cleanPath(folder + '/' + socketFileName());
}

bool peerIsThisUser(int fd)
{
    return peerUid(fd) == ::geteuid();
}

// Drops a connection of another user before Qt makes a socket of it.
class CommandServer::Server : public QLocalServer {
public:
    Server(PeerCheck check, QObject* parent) : QLocalServer(parent), check_(std::move(check)) {}

protected:
    void incomingConnection(quintptr descriptor) override
    {
        if (!check_(int(descriptor))) {
            ::close(int(descriptor));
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
    const QString folder = QFileInfo(path).absolutePath();
    if (folderIsOursToMake(folder) && !preparePrivateFolder(folder, error))
        return false;
    if (QFileInfo::exists(path)) {
        if (someoneListens(path)) {
            error = QStringLiteral("Another copy of the program already listens at %1.").arg(path);
            return false;
        }
        QLocalServer::removeServer(path);
    }
    if (!server_->listen(path)) {
        error = QStringLiteral("Could not listen at %1: %2").arg(path, server_->errorString());
        return false;
    }
    // Qt leaves the owner's execute bit; the socket needs reading and writing alone.
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::chmod(name.constData(), kSocketMode) != 0 || ::lstat(name.constData(), &info) != 0
        || (info.st_mode & 0777) != kSocketMode || info.st_uid != ::geteuid()) {
        server_->close();
        error = QStringLiteral("The socket %1 could not be made private.").arg(path);
        return false;
    }
    return true;
}

void CommandServer::takeConnections()
{
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        // Qt reads no more than this ahead: a flood costs a line's worth of memory.
        client->setReadBufferSize(kMaxCommandLineBytes);
        auto* deadline = new QTimer(client);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, client, &QLocalSocket::abort);
        deadline->start(lineTimeoutMs_);
        auto line = std::make_shared<QByteArray>();
        connect(client, &QLocalSocket::readyRead, this, [this, client, line, deadline] {
            line->append(client->read(kMaxCommandLineBytes - line->size()));
            const qsizetype end = line->indexOf('\n');
            if (end < 0) {
                if (line->size() >= kMaxCommandLineBytes)
                    client->abort();
                return;
            }
            deadline->stop();
            // One line per connection: whatever follows it is not read.
            disconnect(client, &QLocalSocket::readyRead, this, nullptr);
            QPointer<QLocalSocket> alive(client);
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

// Why the socket at `path` is not the user's own, or nothing when it is (or is missing, which
// says nothing is running).
std::optional<QString> untrustedPlace(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (folderIsOursToMake(folder)) {
        const PrivateEntry entry = checkPrivateFolder(folder);
        if (entry.state == PrivateEntry::State::NotOurs)
            return QStringLiteral("its folder %1 %2").arg(folder, entry.why);
    }
    const PrivateEntry entry = checkPrivateSocket(path);
    if (entry.state == PrivateEntry::State::NotOurs)
        return QStringLiteral("it %1").arg(entry.why);
    return std::nullopt;
}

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
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return {CommandReply::Status::NotRunning, QStringLiteral("Tamber Clips is not running.")};
    // The checks above name the file; this one the process that really answers.
    const std::optional<uid_t> peer = peerUid(int(socket.socketDescriptor()));
    if (peer != ::geteuid())
        return untrusted(path, peer ? QStringLiteral("it is served by another user's process (uid %1)").arg(*peer)
                                    : QStringLiteral("the process serving it could not be identified"));
    socket.write(line.toUtf8() + '\n');
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kMaxCommandLineBytes) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        answer += socket.read(kMaxCommandLineBytes - answer.size());
    }
    const qsizetype end = answer.indexOf('\n');
    const std::optional<CommandAnswer> parsed =
        end < 0 ? std::nullopt : parseAnswerLine(QString::fromUtf8(answer.left(end)));
    if (!parsed)
        return {CommandReply::Status::NotRunning, QStringLiteral("Tamber Clips did not answer.")};
    return {parsed->ok ? CommandReply::Status::Done : CommandReply::Status::Refused, parsed->message};
}

} // namespace

CommandReply sendInstanceCommand(const QString& path, const QString& line, int timeoutMs)
{
    CommandReply reply = exchange(path, line, timeoutMs);
    reply.message = escapedControls(reply.message);
    return reply;
}

} // namespace tc
