#include "startup/CommandServer.h"

#include "startup/InstanceCommands.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tc {
namespace {

// Runs the event loop until `done` or two seconds have passed; true when `done`.
template <typename Predicate>
bool spinUntil(Predicate done, int timeoutMs = 2000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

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
    CommandServerTest()
    {
        server.setLineTimeout(300);
    }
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
                         [this](int) { return peerAllowed; }};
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
