#include "phone/SerialModemLines.h"

#include "phone/ComPorts.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace tc {
namespace {

// A write to a modem that takes longer than this has failed: 9600 baud moves about a
// thousand characters a second and a command is a few dozen.
constexpr int kWriteWaitMs = 500;

class SerialModemLine final : public ModemLine {
public:
    explicit SerialModemLine(std::unique_ptr<QSerialPort> port) : port_(std::move(port)) {}
    ~SerialModemLine() override { port_->close(); }

    void discardInput() override
    {
        port_->clear(QSerialPort::Input);
        port_->readAll();
    }

    bool send(const QByteArray& bytes) override
    {
        if (port_->write(bytes) != bytes.size())
            return false;
        // Nothing leaves the port's buffer without an event loop, so wait for it here.
        while (port_->bytesToWrite() > 0)
            if (!port_->waitForBytesWritten(kWriteWaitMs))
                return false;
        return true;
    }

    QByteArray read(int waitMs) override
    {
        if (port_->bytesAvailable() == 0)
            port_->waitForReadyRead(waitMs);
        return port_->readAll();
    }

private:
    std::unique_ptr<QSerialPort> port_;
};

} // namespace

std::unique_ptr<ModemLine> SerialModemLines::open(const QString& device)
{
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(device);
    if (!port->open(QIODevice::ReadWrite))
        return nullptr;
    // A port that refuses the settings is no modem line we can use.
    if (!port->setBaudRate(QSerialPort::Baud9600) || !port->setParity(QSerialPort::NoParity)
        || !port->setDataBits(QSerialPort::Data8) || !port->setStopBits(QSerialPort::OneStop)
        || !port->setFlowControl(QSerialPort::NoFlowControl)) {
        port->close();
        return nullptr;
    }
    return std::make_unique<SerialModemLine>(std::move(port));
}

QStringList comPortsInOrder()
{
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.append(info.systemLocation());
    return comPortOrder(devices);
}

} // namespace tc
