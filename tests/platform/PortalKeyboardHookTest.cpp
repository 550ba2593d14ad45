// Runs on a session bus of its own (dbus-run-session), with the fake portal of the end-to-end
// tests (FAKEPORTAL) as the desktop's global-shortcuts portal.
#include "platform/wayland/PortalKeyboardHook.h"

#include "DesktopTesting.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tc {
namespace {

using test::eventually;

// Key codes that shortcutTrigger maps to F9 and F10; reported events carry the same numbers.
constexpr int kF9 = 120;
constexpr int kF10 = 121;

// The fake portal while the test runs, and the lines it has said.
class FakePortal {
public:
    explicit FakePortal(const QStringList& arguments)
    {
        // Connected before the process starts so no early output is missed; only whole lines are
        // taken, so a line split across reads is never recorded in pieces.
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] {
            while (process_.canReadLine())
                said << QString::fromUtf8(process_.readLine()).trimmed();
        });
        process_.start(qEnvironmentVariable("FAKEPORTAL"), arguments);
        // Waits up to five seconds for the portal to say it is ready; each test asserts this
        // before using it.
        ready = eventually([this] { return said.contains(QStringLiteral("ready")); });
    }
    ~FakePortal()
    {
        // Closing its input asks the portal to end; it is killed if it has not ended within three
        // seconds, and the last wait reaps it either way.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished();
    }
    // Written to the portal's standard input as is, so each command needs its own newline.
    void tell(const char* lines) { process_.write(lines); }

    bool ready = false;
    QStringList said;

private:
    QProcess process_;
};

class PortalKeyboardHookTest : public ::testing::Test {
protected:
    PortalKeyboardHookTest()
    {
        // Records each event as text, so a press of F10 becomes "activation down 121".
        hook_.setHandler([this](const HookEvent& event) {
            reports.push_back(std::string(event.source == HookSource::Activation ? "activation " : "copy ")
                              + (event.down ? "down " : "up ") + std::to_string(event.keyCode));
            return true;
        });
    }

    std::vector<std::string> reports;
    QStringList told;
    // Declared after told, which its callback appends to, so told is built first and outlives the
    // hook.
    PortalKeyboardHook hook_{[this](const QString& why) { told << why; }};
};

TEST_F(PortalKeyboardHookTest, TheKeyIsBoundOnceItsPressAndReleaseReportedAndAnotherKeyReplacesTheSession)
{
    FakePortal portal({});
    ASSERT_TRUE(portal.ready);
    EXPECT_EQ(PortalKeyboardHook::offeredVersion(), 1u);
    // Binding is asynchronous: watchActivationKey returns at once and the test waits for the
    // portal to report it.
    EXPECT_TRUE(hook_.watchActivationKey(kF9));
    ASSERT_TRUE(eventually([&] { return portal.said.contains(QStringLiteral("bound activate F9")); }))
        << portal.said.join('|').toStdString();
    // Watching the same key again must send nothing to the portal.
    EXPECT_TRUE(hook_.watchActivationKey(kF9));
    EXPECT_TRUE(hook_.watchActivationKey(kF10));
    ASSERT_TRUE(eventually([&] { return portal.said.contains(QStringLiteral("bound activate F10")); }));
    // Press and release arrive for F10, the key bound last.
    portal.tell("press\nrelease\n");
    ASSERT_TRUE(eventually([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports, (std::vector<std::string>{"activation down 121", "activation up 121"}));
    EXPECT_EQ(portal.said, (QStringList{"ready", "registered tamberclips", "bound activate F9", "closed",
                                        "bound activate F10"}))
        << "the same key again asks nothing; another one closes the old session first";
    // Key 0 is accepted and closes the session without binding another key.
    EXPECT_TRUE(hook_.watchActivationKey(0));
    ASSERT_TRUE(eventually([&] { return portal.said.count(QStringLiteral("closed")) == 2; }));
    // 112 is refused outright, as shortcutTrigger gives no trigger for it.
    EXPECT_FALSE(hook_.watchActivationKey(112)) << "F1 is not an activation key";
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
}

TEST_F(PortalKeyboardHookTest, AKeyChangedBeforeThePortalAnsweredLeavesNoSessionOfTheOldKey)
{
    FakePortal portal({});
    ASSERT_TRUE(portal.ready);
    EXPECT_TRUE(hook_.watchActivationKey(kF9));
    // Asked before the event loop has run, so the F9 request is replaced before its answer is
    // handled.
    EXPECT_TRUE(hook_.watchActivationKey(kF10)); // before any answer is handled
    ASSERT_TRUE(eventually([&] {
        return portal.said.contains(QStringLiteral("bound activate F10"))
            && portal.said.contains(QStringLiteral("closed"));
    })) << portal.said.join('|').toStdString();
    // The old key must never be bound, even briefly.
    EXPECT_FALSE(portal.said.contains(QStringLiteral("bound activate F9")));
    portal.tell("press\nrelease\n");
    ASSERT_TRUE(eventually([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports, (std::vector<std::string>{"activation down 121", "activation up 121"}));
}

TEST_F(PortalKeyboardHookTest, ARefusalIsToldOnce)
{
    // --refuse makes the portal turn down every binding.
    FakePortal portal({QStringLiteral("--refuse")});
    ASSERT_TRUE(portal.ready);
    EXPECT_TRUE(hook_.watchActivationKey(kF9));
    ASSERT_TRUE(eventually([&] { return portal.said.contains(QStringLiteral("closed")); }));
    EXPECT_TRUE(hook_.watchActivationKey(kF10));
    // The refused session is closed after each refusal, before the user is told.
    ASSERT_TRUE(eventually([&] { return portal.said.count(QStringLiteral("closed")) == 2; }))
        << portal.said.join('|').toStdString();
    EXPECT_TRUE(portal.said.contains(QStringLiteral("refused activate F10")));
    // Two refusals give one message, which names the first key and the activate command line.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QLatin1String("F9"))) << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(QLatin1String("tamberclips --activate")));
}

TEST_F(PortalKeyboardHookTest, WithNoPortalOnTheBusTheFailureIsTold)
{
    // No FakePortal is started in this test, so nothing on the bus offers the portal.
    EXPECT_EQ(PortalKeyboardHook::offeredVersion(), std::nullopt);
    EXPECT_TRUE(hook_.watchActivationKey(kF9));
    // The failure comes later through the callback, not as a false return.
    ASSERT_TRUE(eventually([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QLatin1String("tamberclips --activate"))) << told.first().toStdString();
}

} // namespace
} // namespace tc
