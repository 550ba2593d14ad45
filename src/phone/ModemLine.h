#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

namespace tc {

// One serial port, open at 9600 baud, no parity, 8 data bits, 1 stop bit. Destroying it
// closes the port.
class ModemLine {
public:
    virtual ~ModemLine() = default;
    // Drops everything received so far.
    virtual void discardInput() = 0;
    // Sends the bytes; false when they could not all be written.
    [[nodiscard]] virtual bool send(const QByteArray& bytes) = 0;
    // What has arrived since the last read (possibly nothing), after waiting at most waitMs
    // for the first byte.
    [[nodiscard]] virtual QByteArray read(int waitMs) = 0;
};

// Opens serial ports by their device path.
class ModemLines {
public:
    virtual ~ModemLines() = default;
    // Null when the device is missing, not a serial port, or held by another program.
    [[nodiscard]] virtual std::unique_ptr<ModemLine> open(const QString& device) = 0;
};

} // namespace tc
