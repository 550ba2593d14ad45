// The commands to the running copy through a Windows named pipe.
#include "startup/CommandServer.h"

#include "startup/InstanceCommands.h"
#include "support/SpinUntil.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QUuid>
#include <future>
#include <gtest/gtest.h>

namespace tc {
namespace {

// Runs `work` on another thread while this one serves, as a second process would.
template <typename Work>
auto whileServing(Work work)
{
    auto result = std::async(std::launch::async, work);
    test::spinUntil([&result] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 8000);
    return result.get();
}

struct CommandPipeTest : ::testing::Test {
    // A name of its own for each test: pipe names are shared by the whole machine.
    QString pipe = QStringLiteral("tamberclips-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    QStringList received;
    CommandServer server{[this](const QString& line) {
        received << line;
        return answerLine({line != "bad", "did " + line});
    }};
};

TEST_F(CommandPipeTest, AnswersALineAndTheClientSaysWhatCameBack)
{
    QString error;
    ASSERT_TRUE(server.listen(pipe, error)) << error.toStdString();
    const CommandReply done = whileServing([this] { return sendInstanceCommand(pipe, QStringLiteral("show")); });
    EXPECT_EQ(done.status, CommandReply::Status::Done) << done.message.toStdString();
    EXPECT_EQ(done.message, "did show");
    const CommandReply refused = whileServing([this] { return sendInstanceCommand(pipe, QStringLiteral("bad")); });
    EXPECT_EQ(refused.status, CommandReply::Status::Refused);
    EXPECT_EQ(received, QStringList({"show", "bad"}));
}

TEST_F(CommandPipeTest, NobodyListeningIsNotRunning)
{
    EXPECT_EQ(sendInstanceCommand(pipe, QStringLiteral("show"), 500).status, CommandReply::Status::NotRunning);
}

// A named pipe takes a second server under a name already served: the second copy must see
// the first and hand over to it instead.
TEST_F(CommandPipeTest, ASecondServerOfTheSameNameIsRefusedAndTheFirstStillAnswers)
{
    QString error;
    ASSERT_TRUE(server.listen(pipe, error)) << error.toStdString();
    QString secondError;
    const bool secondListens = whileServing([&] {
        CommandServer other([](const QString&) { return QString(); });
        return other.listen(pipe, secondError);
    });
    EXPECT_FALSE(secondListens);
    EXPECT_TRUE(secondError.contains("already listens")) << secondError.toStdString();
    EXPECT_EQ(whileServing([this] { return sendInstanceCommand(pipe, QStringLiteral("hide")); }).status,
              CommandReply::Status::Done);
}

TEST(CommandPipe, AConnectionOfOurOwnIsOurs)
{
    QLocalServer listener;
    const QString name = QStringLiteral("tamberclips-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    ASSERT_TRUE(listener.listen(name));
    QLocalSocket client;
    client.connectToServer(name);
    ASSERT_TRUE(client.waitForConnected(2000));
    ASSERT_TRUE(listener.waitForNewConnection(2000));
    QLocalSocket* accepted = listener.nextPendingConnection();
    ASSERT_NE(accepted, nullptr);
    EXPECT_TRUE(peerIsThisUser(accepted->socketDescriptor()));
}

TEST(CommandPipe, TheNameIsTheUsersAndTheSessions)
{
    const QString name = commandSocketPath();
    EXPECT_TRUE(name.startsWith("tamberclips-")) << name.toStdString();
    EXPECT_FALSE(name.contains('\\')) << "a pipe name has no backslash";
    EXPECT_EQ(name, commandSocketPath());
}

} // namespace
} // namespace tc
