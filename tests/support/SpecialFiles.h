#pragma once
#include <QDir>
#include <QFile>
#include <QString>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace tc::test {

// What a sync tool or a restored archive may leave under a store file's name.
enum class SpecialFile { NamedPipe, Socket, Device, SymlinkLoop, Folder };

inline constexpr SpecialFile kSpecialFiles[] = {SpecialFile::NamedPipe, SpecialFile::Socket, SpecialFile::Device,
                                                SpecialFile::SymlinkLoop, SpecialFile::Folder};

inline const char* specialFileName(SpecialFile kind)
{
    switch (kind) {
    case SpecialFile::NamedPipe: return "named pipe";
    case SpecialFile::Socket: return "socket";
    case SpecialFile::Device: return "device";
    case SpecialFile::SymlinkLoop: return "symlink loop";
    case SpecialFile::Folder: return "folder";
    }
    return "?";
}

// Puts a file of `kind` at `path` (its folder must exist); false when that failed. The device
// is /dev/zero through a symbolic link: it reads without end.
inline bool makeSpecialFile(SpecialFile kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case SpecialFile::NamedPipe:
        return ::mkfifo(name.constData(), 0600) == 0;
    case SpecialFile::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The socket file stays after the socket is closed; nobody listens on it.
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    case SpecialFile::Device:
        return ::symlink("/dev/zero", name.constData()) == 0;
    case SpecialFile::SymlinkLoop:
        return ::symlink(name.constData(), name.constData()) == 0;
    case SpecialFile::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

// The result of `read`, or nothing when it has not returned within `limit`: a reader stuck
// on a named pipe must fail its test, not hang it. A stuck reader's thread is left behind.
template <typename Read>
auto resultWithin(Read read, std::chrono::milliseconds limit = std::chrono::seconds(5))
    -> std::optional<decltype(read())>
{
    using Result = decltype(read());
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(read));
    std::future<Result> result = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    if (result.wait_for(limit) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

} // namespace tc::test
