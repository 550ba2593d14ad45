#include "platform/ScratchFile.h"

#include <QDir>
#include <QRandomGenerator>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace tc {

int openScratchFile(const QString& folder)
{
    // Windows has no file without a name: this one is shared with nobody and removed by the
    // system when its last handle closes, which a crash does too.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = QStringLiteral("block-%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        const std::wstring path = QDir::toNativeSeparators(QDir(folder).filePath(name)).toStdWString();
        const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            // Appending, so that reading back in between does not move where the next bytes go.
            const int fd = ::_open_osfhandle(intptr_t(file), _O_RDWR | _O_BINARY | _O_APPEND);
            if (fd < 0)
                ::CloseHandle(file);
            return fd;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS)
            return -1;
    }
    return -1;
}

bool appendToScratchFile(int fd, QByteArrayView bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const int written = ::_write(fd, bytes.data() + done, unsigned(std::min<qint64>(bytes.size() - done, 1 << 30)));
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

qint64 readScratchFile(int fd, char* into, qint64 size, qint64 offset)
{
    if (::_lseeki64(fd, offset, SEEK_SET) != offset)
        return -1;
    return ::_read(fd, into, unsigned(std::min<qint64>(size, 1 << 30)));
}

void closeScratchFile(int fd)
{
    ::_close(fd);
}

} // namespace tc
