#pragma once
#include <QProcessEnvironment>
#include <QStringList>

namespace tc {

// Modem ports are chosen as "Com 1" .. "Com 7" in the options and found among "Com 1" ..
// "Com 16" by Auto-Find. "Com n" is the device the user named in the environment variable
// TAMBERCLIPS_COM<n>, otherwise on Windows the port COMn, and on Linux the n-th of the serial
// ports the system lists, sorted by device path with numbers compared as numbers
// (/dev/ttyACM0, /dev/ttyS2, /dev/ttyS10, /dev/ttyUSB0). The order only changes when a port
// comes or goes.

inline constexpr int kAutoFindPorts = 16;

// The listed ports in "Com" order.
[[nodiscard]] QStringList comPortOrder(QStringList listed);
// Windows' listed ports in "Com" order: COMn at place n (counted from 1) when it is listed,
// an empty place when it is not, up to Com 16.
[[nodiscard]] QStringList comPortsByNumber(const QStringList& listed);
// The device of "Com n" (n counted from 1); empty when there is none.
[[nodiscard]] QString comPortDevice(int n, const QStringList& ordered, const QProcessEnvironment& environment);
// The devices to try, in order: the fixed port alone (1..7), or for Auto-Find (0) every
// "Com 1" .. "Com 16" that exists, each device once.
[[nodiscard]] QStringList portsToTry(int modemPort, const QStringList& ordered,
                                     const QProcessEnvironment& environment);
// One line "Com n<TAB>device" for each "Com" that has a device, for the user to read.
[[nodiscard]] QStringList comPortTable(const QStringList& ordered, const QProcessEnvironment& environment);

} // namespace tc
