#pragma once
#include "phone/ModemLine.h"

#include <QStringList>

namespace tc {

// Serial ports through QSerialPort. Opening never waits for a modem's carrier, and a port that
// another program holds (its lock file, or an exclusive open) is refused at once.
class SerialModemLines final : public ModemLines {
public:
    std::unique_ptr<ModemLine> open(const QString& device) override;
};

// The device paths of the serial ports this machine lists (USB modems included), in no
// particular order.
[[nodiscard]] QStringList listedSerialPorts();

} // namespace tc
