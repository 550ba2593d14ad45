#pragma once
#include <QObject>
#include <QString>
#include <functional>

namespace tc {

// Where the running copy listens: in the user's runtime folder ($XDG_RUNTIME_DIR), else in a
// folder of the user's own under /tmp, named for the X display so that each desktop the user
// runs has its own copy. On Windows a named pipe, named for the user and the logon session.
[[nodiscard]] QString commandSocketPath();

// True when the process at the other end of the connected local socket (a descriptor, or a
// pipe's handle on Windows) runs as this user.
[[nodiscard]] bool peerIsThisUser(qintptr descriptor);

// The running copy's end of the commands: one line in, one line of answer out, then the
// connection is closed. A client that says nothing, or more than a line's worth, is dropped;
// so is one of another user.
class CommandServer : public QObject {
public:
    using Handler = std::function<QString(const QString& line)>;
    using PeerCheck = std::function<bool(qintptr descriptor)>;

    // A client may take `lineTimeoutMs` to send its line.
    explicit CommandServer(Handler handler, PeerCheck peerCheck = peerIsThisUser, int lineTimeoutMs = 2000);
    ~CommandServer() override;

    // Listens at `path`, readable and writable by the user alone. A socket file that nobody
    // answers on (left by a copy that crashed) is replaced; one that answers is another
    // running copy's, and is left alone. False with `error` set when it cannot listen.
    [[nodiscard]] bool listen(const QString& path, QString& error);

private:
    class Server;
    void takeConnections();

    Handler handler_;
    Server* server_;
    int lineTimeoutMs_;
};

// The client's end: sends `line` to the copy listening at `path` and waits up to `timeoutMs`
// for its answer. Nothing is sent where the socket, its folder (one under /tmp) or the process
// that serves it is not the user's own: Untrusted says which and why. The message is plain
// text, its control characters escaped, ready for a terminal.
struct CommandReply {
    enum class Status { Done, Refused, NotRunning, Untrusted };
    Status status = Status::NotRunning;
    QString message;
};
[[nodiscard]] CommandReply sendInstanceCommand(const QString& path, const QString& line, int timeoutMs = 5000);

} // namespace tc
