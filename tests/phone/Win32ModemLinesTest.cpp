// The Windows serial ports against a fake modem (tests/e2e/fakemodem.py) at the far end of a
// pseudo-terminal that Wine serves as a COM port; with_fake_modem.sh sets it up and names the
// port and the modem's log in the environment.
#include "phone/ComPorts.h"
#include "phone/SerialModemLines.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace tc {
namespace {

QString modemPort()
{
    return qEnvironmentVariable("TC_TEST_MODEM_PORT");
}

QByteArray modemReceived()
{
    QFile log(qEnvironmentVariable("TC_TEST_MODEM_LOG"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

// Reads until `wanted` has arrived or two seconds have passed.
QByteArray readUntil(ModemLine& line, const QByteArray& wanted)
{
    QByteArray received;
    QElapsedTimer timer;
    timer.start();
    while (!received.contains(wanted) && timer.elapsed() < 2000)
        received += line.read(100);
    return received;
}

class Win32ModemLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure, not a skip: a skipped run would pass for one that showed the port works.
        if (modemPort().isEmpty())
            FAIL() << "no fake modem: run through tests/phone/with_fake_modem.sh";
    }
};

TEST_F(Win32ModemLinesTest, TheModemOnAComPortAnswersAt)
{
    SerialModemLines lines;
    std::unique_ptr<ModemLine> line = lines.open(modemPort());
    ASSERT_TRUE(line) << modemPort().toStdString();
    line->discardInput();
    ASSERT_TRUE(line->send("AT\r\n"));
    EXPECT_TRUE(readUntil(*line, "OK").contains("OK"));
    ASSERT_TRUE(line->send("ATDT0123,4;\r"));
    // Nothing more comes, and the wait for it ends.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(line->read(300), QByteArray());
    EXPECT_LT(timer.elapsed(), 2000);
    for (int i = 0; i < 100 && !modemReceived().endsWith(";\r"); ++i)
        (void)line->read(20);
    EXPECT_EQ(modemReceived(), QByteArray("AT\r\nATDT0123,4;\r"));
}

// Windows' serial driver also refuses a port another program holds open; Wine 8 opens it
// twice, so that part cannot be shown here.
TEST_F(Win32ModemLinesTest, APortThatIsNotThereIsRefused)
{
    SerialModemLines lines;
    EXPECT_FALSE(lines.open(QStringLiteral("COM77")));
    EXPECT_FALSE(lines.open(QStringLiteral("\\\\.\\COM78")));
}

TEST_F(Win32ModemLinesTest, TheListedPortsHoldTheModemsPortInItsPlace)
{
    const QString port = modemPort();
    const int n = port.mid(3).toInt();
    EXPECT_EQ(comPortDevice(n, comPortsInOrder(), {}), port);
}

} // namespace
} // namespace tc
