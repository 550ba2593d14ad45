// The serial ports of Windows, for SerialModemLines.h: Qt's serial port module is not part of
// the Windows build, and the communications calls are all a modem line needs.
#include "phone/ComPorts.h"
#include "phone/SerialModemLines.h"

#include <string>
#include <windows.h>

namespace tc {
namespace {

// A write to a modem that takes longer than this has failed: 9600 baud moves about a
// thousand characters a second and a command is a few dozen.
constexpr DWORD kWriteWaitMs = 500;
constexpr DWORD kWriteMsPerByte = 2;
constexpr DWORD kReadChunk = 512;

// ReadFile returns what is there at once, or waits for the first byte at most waitMs.
COMMTIMEOUTS timeoutsFor(int waitMs)
{
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    if (waitMs > 0) {
        timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
        timeouts.ReadTotalTimeoutConstant = DWORD(waitMs);
    }
    timeouts.WriteTotalTimeoutMultiplier = kWriteMsPerByte;
    timeouts.WriteTotalTimeoutConstant = kWriteWaitMs;
    return timeouts;
}

// COM10 and above have no name of their own outside the device namespace; a name the user
// gave as a device path (\\.\COM3) stays as it is.
std::wstring devicePath(const QString& device)
{
    const QString path = device.startsWith(QLatin1String("\\\\")) ? device : QStringLiteral("\\\\.\\") + device;
    return path.toStdWString();
}

class Win32ModemLine final : public ModemLine {
public:
    explicit Win32ModemLine(HANDLE port) : port_(port) {}
    ~Win32ModemLine() override { CloseHandle(port_); }
    Win32ModemLine(const Win32ModemLine&) = delete;
    Win32ModemLine& operator=(const Win32ModemLine&) = delete;

    // 9600 baud, no parity, 8 data bits, 1 stop bit, no flow control; false when the port
    // refuses it.
    [[nodiscard]] bool configure()
    {
        DCB state{};
        state.DCBlength = sizeof state;
        if (!GetCommState(port_, &state))
            return false;
        state.BaudRate = CBR_9600;
        state.ByteSize = 8;
        state.Parity = NOPARITY;
        state.StopBits = ONESTOPBIT;
        state.fBinary = TRUE;
        state.fParity = FALSE;
        state.fOutxCtsFlow = FALSE;
        state.fOutxDsrFlow = FALSE;
        state.fDsrSensitivity = FALSE;
        state.fOutX = FALSE;
        state.fInX = FALSE;
        state.fNull = FALSE;
        state.fAbortOnError = FALSE;
        // The modem takes commands only while the terminal says it is ready.
        state.fDtrControl = DTR_CONTROL_ENABLE;
        state.fRtsControl = RTS_CONTROL_ENABLE;
        return SetCommState(port_, &state) && setWait(0);
    }

    void discardInput() override { PurgeComm(port_, PURGE_RXABORT | PURGE_RXCLEAR); }

    bool send(const QByteArray& bytes) override
    {
        DWORD written = 0;
        return WriteFile(port_, bytes.constData(), DWORD(bytes.size()), &written, nullptr)
            && written == DWORD(bytes.size());
    }

    QByteArray read(int waitMs) override
    {
        QByteArray received;
        if (!setWait(waitMs))
            return received;
        char chunk[kReadChunk];
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(port_, chunk, kReadChunk, &got, nullptr) || got == 0)
                return received;
            received.append(chunk, qsizetype(got));
            // A full chunk may have left more behind: take it without waiting.
            if (got < kReadChunk || !setWait(0))
                return received;
        }
    }

private:
    [[nodiscard]] bool setWait(int waitMs)
    {
        if (waitMs == waitMs_)
            return true;
        COMMTIMEOUTS timeouts = timeoutsFor(waitMs);
        if (!SetCommTimeouts(port_, &timeouts))
            return false;
        waitMs_ = waitMs;
        return true;
    }

    HANDLE port_;
    int waitMs_ = -1; // none set yet
};

} // namespace

std::unique_ptr<ModemLine> SerialModemLines::open(const QString& device)
{
    // No sharing: a port another program has open is refused here.
    HANDLE port = CreateFileW(devicePath(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return nullptr;
    auto line = std::make_unique<Win32ModemLine>(port);
    if (!line->configure())
        return nullptr;
    return line;
}

QStringList comPortsInOrder()
{
    // Every serial port driver enters its ports here, USB modems and Bluetooth ones included.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return comPortsByNumber({}); // no port at all
    QStringList listed;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameSize = DWORD(std::size(name));
        wchar_t value[64];
        DWORD valueBytes = sizeof value;
        DWORD type = 0;
        const LSTATUS status = RegEnumValueW(key, index, name, &nameSize, nullptr, &type,
                                             reinterpret_cast<BYTE*>(value), &valueBytes);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS || type != REG_SZ)
            continue; // a name or a port too long for any COMn
        listed.append(QString::fromWCharArray(value, int(valueBytes / sizeof(wchar_t))).section(QChar(u'\0'), 0, 0));
    }
    RegCloseKey(key);
    return comPortsByNumber(listed);
}

} // namespace tc
