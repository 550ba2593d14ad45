#include "startup/CommandServer.h"

#include "startup/InstanceCommands.h"
#include "support/SpinUntil.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tc {
namespace {

using test::spinUntil;

// A client of our own that writes raw bytes, to play the ones that misbehave.
class RawClient {
public:
    explicit RawClient(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd_); }
    bool connected() const { return connected_; }
    // Writes as much of `bytes` as the socket takes now; the count written.
    qint64 write(const QByteArray& bytes) { return ::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL); }
    // True once the server has closed its end (what it sent before is collected in received()).
    bool closedByServer()
    {
        char buffer[512];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) {
                received_.append(buffer, n);
                continue;
            }
            return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }
    const QByteArray& received() const { return received_; }

private:
    int fd_;
    bool connected_ = false;
    QByteArray received_;
};

struct CommandServerTest : ::testing::Test {
    // Sends a line as the program's client does, on another thread, while this one serves.
    CommandReply send(const QString& line, int timeoutMs = 3000)
    {
        auto reply = std::async(std::launch::async, [this, line, timeoutMs] {
            return sendInstanceCommand(path, line, timeoutMs);
        });
        spinUntil([&reply] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                  timeoutMs + 1000);
        return reply.get();
    }
    bool listen()
    {
        QString error;
        const bool listening = server.listen(path, error);
        EXPECT_TRUE(listening) << error.toStdString();
        return listening;
    }

    test::TempFolder folder;
    QString path = folder.file("tc.sock");
    QStringList received;
    bool peerAllowed = true;
    CommandServer server{[this](const QString& line) {
                             received << line;
                             return answerLine({line != "bad", "did " + line});
                         },
                         [this](int) { return peerAllowed; }, 300};
};

TEST_F(CommandServerTest, AnswersALineAndTheClientSaysWhatCameBack)
{
    ASSERT_TRUE(listen());
    const CommandReply done = send("show");
    EXPECT_EQ(done.status, CommandReply::Status::Done);
    EXPECT_EQ(done.message, "did show");
    const CommandReply refused = send("bad");
    EXPECT_EQ(refused.status, CommandReply::Status::Refused);
    EXPECT_EQ(received, QStringList({"show", "bad"}));
}

TEST_F(CommandServerTest, TheSocketIsTheUsersAlone)
{
    ASSERT_TRUE(listen());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_uid, ::geteuid());
}

TEST_F(CommandServerTest, NobodyListeningIsNotRunning)
{
    const CommandReply reply = send("show");
    EXPECT_EQ(reply.status, CommandReply::Status::NotRunning);
    EXPECT_EQ(reply.message, "Tamber Clips is not running.");
}

TEST_F(CommandServerTest, ASocketFileLeftByACrashIsReplaced)
{
    {
        // A socket bound and never closed, as a crashed copy leaves it.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, QFile::encodeName(path).constData(), size_t(path.size()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0); // as the server left it
    }
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(send("show").status, CommandReply::Status::NotRunning);
    ASSERT_TRUE(listen());
    EXPECT_EQ(send("show").status, CommandReply::Status::Done);
}

TEST_F(CommandServerTest, ASecondServerLeavesTheRunningOnesSocketAlone)
{
    ASSERT_TRUE(listen());
    QString error;
    bool secondListens = true;
    // Its probe needs the first one to accept: run that on another thread's behalf.
    auto second = std::async(std::launch::async, [&] {
        CommandServer other([](const QString&) { return QString(); });
        secondListens = other.listen(path, error);
    });
    spinUntil([&second] { return second.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    second.get();
    EXPECT_FALSE(secondListens);
    EXPECT_TRUE(error.contains("already listens")) << error.toStdString();
    EXPECT_EQ(send("hide").status, CommandReply::Status::Done);
}

TEST_F(CommandServerTest, MisbehavingClientsAreDroppedAndTheServerStaysResponsive)
{
    ASSERT_TRUE(listen());
    // Silence: dropped after the line timeout.
    RawClient silent(path);
    ASSERT_TRUE(silent.connected());
    // A megabyte without a line feed: dropped once a line's worth has come.
    RawClient flood(path);
    ASSERT_TRUE(flood.connected());
    const QByteArray garbage(1024 * 1024, '\xfe');
    qint64 sent = 0;
    EXPECT_TRUE(spinUntil([&] {
        const qint64 n = flood.write(garbage.mid(sent));
        sent += n > 0 ? n : 0;
        return flood.closedByServer() || sent == garbage.size();
    }));
    EXPECT_TRUE(spinUntil([&] { return flood.closedByServer(); }));
    EXPECT_TRUE(flood.received().isEmpty());
    // A line just too long, then the line feed: never run.
    RawClient tooLong(path);
    tooLong.write(QByteArray(kMaxCommandLineBytes, 's') + '\n');
    EXPECT_TRUE(spinUntil([&] { return tooLong.closedByServer(); }));
    EXPECT_TRUE(tooLong.received().isEmpty());

    EXPECT_TRUE(spinUntil([&] { return silent.closedByServer(); }));
    EXPECT_TRUE(silent.received().isEmpty());
    // Only the first line of a connection runs.
    RawClient twoLines(path);
    twoLines.write("show\nquit\n");
    EXPECT_TRUE(spinUntil([&] { return twoLines.closedByServer(); }));
    EXPECT_EQ(twoLines.received(), "ok did show\n");

    EXPECT_EQ(send("activate").status, CommandReply::Status::Done);
    EXPECT_EQ(received, QStringList({"show", "activate"}));
}

TEST_F(CommandServerTest, AnotherUsersConnectionIsClosedUnheard)
{
    ASSERT_TRUE(listen());
    peerAllowed = false;
    RawClient stranger(path);
    ASSERT_TRUE(stranger.connected());
    stranger.write("quit\n");
    EXPECT_TRUE(spinUntil([&] { return stranger.closedByServer(); }));
    EXPECT_TRUE(stranger.received().isEmpty());
    EXPECT_EQ(send("quit").status, CommandReply::Status::NotRunning);
    EXPECT_TRUE(received.isEmpty());
    // The positive check: the same server hears its own user.
    peerAllowed = true;
    EXPECT_EQ(send("show").status, CommandReply::Status::Done);
    EXPECT_EQ(received, QStringList({"show"}));
}

// What comes back is printed to a terminal: it arrives with its control characters escaped.
TEST_F(CommandServerTest, TheAnswerComesBackWithControlCharactersEscaped)
{
    ASSERT_TRUE(listen());
    const CommandReply reply = send("say \x1b]0;owned\x07\x1b[31m");
    EXPECT_EQ(reply.status, CommandReply::Status::Done);
    EXPECT_EQ(reply.message, "did say \\x1b]0;owned\\x07\\x1b[31m");
}

// Under /tmp anyone may make the socket's folder first. The client sends nothing to a socket,
// or into a folder there, that is not the user's alone, and says why; once they are private
// again it is heard.
TEST(CommandClient, NothingIsSentThroughAFolderOrSocketThatIsNotTheUsersOwn)
{
    QTemporaryDir tmp(QStringLiteral("/tmp/tc-commands-XXXXXX"));
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.path() + "/socket";
    const QString path = folder + "/tc.sock";
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray socketName = QFile::encodeName(path);
    QStringList received;
    CommandServer server([&received](const QString& line) {
        received << line;
        return answerLine({true, "done"});
    });
    QString error;
    ASSERT_TRUE(server.listen(path, error)) << error.toStdString();
    auto send = [&path] {
        auto reply = std::async(std::launch::async, [&path] { return sendInstanceCommand(path, "show", 3000); });
        spinUntil([&reply] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 4000);
        return reply.get();
    };
    struct Case {
        const char* name;
        std::function<void()> open; // makes the place not private
        std::function<void()> close; // makes it private again
        QString why;
    };
    const QString moved = tmp.path() + "/moved";
    const Case cases[] = {
        {"folder anyone may enter", [&] { ::chmod(folderName.constData(), 0777); },
         [&] { ::chmod(folderName.constData(), 0700); }, "its folder " + folder + " may be entered by other users"},
        {"folder through a link",
         [&] {
             QFile::rename(folder, moved);
             QFile::link(moved, folder);
         },
         [&] {
             QFile::remove(folder);
             QFile::rename(moved, folder);
         },
         "its folder " + folder + " is a symbolic link"},
        {"socket anyone may use", [&] { ::chmod(socketName.constData(), 0666); },
         [&] { ::chmod(socketName.constData(), 0600); }, "it may be used by other users (mode 0666)"},
    };
    for (const Case& c : cases) {
        c.open();
        const CommandReply refused = send();
        EXPECT_EQ(refused.status, CommandReply::Status::Untrusted) << c.name;
        EXPECT_TRUE(refused.message.startsWith("The command socket " + path + " was not used: " + c.why))
            << c.name << ": " << refused.message.toStdString();
        c.close();
        EXPECT_EQ(send().status, CommandReply::Status::Done) << c.name;
    }
    EXPECT_EQ(received, QStringList({"show", "show", "show"}));
}

// The file checks name the socket; the process that answers is what counts. A listener that
// runs as another user behind a socket file of ours is refused before a word is sent.
TEST(CommandClient, AServerOfAnotherUserHearsNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another user";
    test::TempFolder folder;
    const QString path = folder.file("tc.sock");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::chmod(name.constData(), 0600), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The peer's credentials are taken when it starts listening.
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0
            || ::listen(listener, 4) != 0)
            ::_exit(1);
        (void)!::write(ready[1], "r", 1);
        for (;;)
            ::pause();
    }
    ::close(listener);
    char byte = 0;
    const bool listening = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    const CommandReply reply = sendInstanceCommand(path, "quit", 3000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(listening);
    EXPECT_EQ(reply.status, CommandReply::Status::Untrusted);
    EXPECT_TRUE(reply.message.contains("it is served by another user's process (uid 65534)"))
        << reply.message.toStdString();
}

TEST(PeerCredentials, AConnectionOfOurOwnIsOurs)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(peerIsThisUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(peerIsThisUser(-1));
}

TEST(CommandSocketPath, InTheRuntimeFolderNamedForTheDisplay)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray display = qgetenv("DISPLAY");
    test::TempFolder folder;
    qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
    qputenv("DISPLAY", ":12.0");
    EXPECT_EQ(commandSocketPath(), folder.path() + "tamberclips-_12.0.sock");
    qputenv("XDG_RUNTIME_DIR", "relative/folder");
    EXPECT_EQ(commandSocketPath(), QStringLiteral("/tmp/tamberclips-%1/tamberclips-_12.0.sock").arg(::geteuid()));
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("DISPLAY", display);
}

} // namespace
} // namespace tc
