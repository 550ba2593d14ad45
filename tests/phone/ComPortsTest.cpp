#include "phone/ComPorts.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

QProcessEnvironment environment(const QList<std::pair<QString, QString>>& values)
{
    QProcessEnvironment env;
    for (const auto& [name, value] : values)
        env.insert(name, value);
    return env;
}

TEST(ComPortsTest, ListedPortsAreOrderedByPathWithNumbersAsNumbers)
{
    EXPECT_EQ(comPortOrder({"/dev/ttyUSB0", "/dev/ttyS10", "/dev/ttyS2", "/dev/ttyACM1", "/dev/ttyACM0", "/dev/ttyS2"}),
              QStringList({"/dev/ttyACM0", "/dev/ttyACM1", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0"}));
    // The order does not depend on the order the system listed them in.
    EXPECT_EQ(comPortOrder({"/dev/ttyS10", "/dev/ttyS9", "/dev/ttyS1"}), comPortOrder({"/dev/ttyS1", "/dev/ttyS10", "/dev/ttyS9"}));
}

TEST(ComPortsTest, PortsToTryForEachChoice)
{
    const QStringList listed = {"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1"};
    const struct {
        int modemPort;
        QList<std::pair<QString, QString>> named;
        QStringList devices;
    } cases[] = {
        // A fixed port alone, even when it is missing: no other is tried.
        {2, {}, {"/dev/ttyS0"}},
        {5, {}, {}},
        // A device the user named takes the place of the listed one.
        {1, {{"TAMBERCLIPS_COM1", "/dev/rfcomm0"}}, {"/dev/rfcomm0"}},
        {7, {{"TAMBERCLIPS_COM7", "/dev/pts/4"}}, {"/dev/pts/4"}},
        // Auto-Find: Com 1 .. Com 16 in order, each device once, named ones beyond the list too.
        {0, {}, listed},
        {0,
         {{"TAMBERCLIPS_COM2", "/dev/pts/9"}, {"TAMBERCLIPS_COM16", "/dev/pts/3"}, {"TAMBERCLIPS_COM17", "/dev/pts/7"},
          {"TAMBERCLIPS_COM5", "/dev/ttyACM0"}, {"TAMBERCLIPS_COM4", ""}},
         {"/dev/ttyACM0", "/dev/pts/9", "/dev/ttyS1", "/dev/pts/3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(portsToTry(c.modemPort, listed, environment(c.named)), c.devices) << c.modemPort;
}

TEST(ComPortsTest, TheTableShowsEachComThatHasADevice)
{
    EXPECT_EQ(comPortTable({"/dev/ttyACM0", "/dev/ttyS0"}, environment({{"TAMBERCLIPS_COM2", "/dev/rfcomm0"},
                                                                          {"TAMBERCLIPS_COM16", "/dev/pts/3"}})),
              QStringList({"Com 1\t/dev/ttyACM0", "Com 2\t/dev/rfcomm0", "Com 16\t/dev/pts/3"}));
}

// On Windows "Com n" is COMn itself: a missing COM2 leaves its place empty, nothing moves up.
TEST(ComPortsTest, WindowsPortsKeepTheirOwnNumbers)
{
    const QStringList places = comPortsByNumber({"COM3", "com1", "COM10", "COM17", "LPT1", "COM3"});
    ASSERT_EQ(places.size(), kAutoFindPorts);
    EXPECT_EQ(comPortDevice(1, places, {}), "COM1");
    EXPECT_EQ(comPortDevice(2, places, {}), "");
    EXPECT_EQ(comPortDevice(3, places, {}), "COM3");
    EXPECT_EQ(portsToTry(0, places, {}), QStringList({"COM1", "COM3", "COM10"}));
    EXPECT_EQ(portsToTry(2, places, environment({{"TAMBERCLIPS_COM2", "COM9"}})), QStringList({"COM9"}));
    EXPECT_EQ(comPortTable(places, {}), QStringList({"Com 1\tCOM1", "Com 3\tCOM3", "Com 10\tCOM10"}));
}

} // namespace
} // namespace tc
