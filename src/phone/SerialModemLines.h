#pragma once
#include "phone/ModemLine.h"

#include <QStringList>

namespace tc {

// The machine's serial ports: through QSerialPort on Linux, the Win32 communications calls on
// Windows (Win32ModemLines.cpp). Opening never waits for a modem's carrier, and a port that
// another program holds (its lock file, or an exclusive open) is refused at once.
class SerialModemLines final : public ModemLines {
public:
    std::unique_ptr<ModemLine> open(const QString& device) override;
};

// The serial ports this machine lists (USB modems included), in "Com" order (ComPorts.h).
[[nodiscard]] QStringList comPortsInOrder();

} // namespace tc
