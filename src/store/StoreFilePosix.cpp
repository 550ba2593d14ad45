#include "store/StoreFile.h"

#include "store/DiskSync.h"

#include <QDir>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tc {

namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;

// An open file descriptor that is closed when it goes out of scope unless closed on purpose,
// whose close result is then checked: on some file systems a full disk only shows there.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    // Every byte, or false: write(2) may take less than asked and is interrupted by signals.
    bool writeAll(const QByteArray& bytes)
    {
        const char* at = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(fd_, at, size_t(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            at += written;
            left -= written;
        }
        return true;
    }
    bool sync() { return syncFile(fd_); }
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Opens `path` with `flags` into `file`, keeping it only when it is a regular file. The open
// itself does not wait: without O_NONBLOCK, opening a named pipe for reading waits for a
// writer that never comes.
bool openRegularFile(QFile& file, const QString& path, int flags, QIODevice::OpenMode mode)
{
    if (file.isOpen())
        file.close();
    file.setFileName(path);
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, kPrivateFileMode);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // Blocking again, as QFile expects: a regular file never waits anyway.
    const int status = regular ? ::fcntl(fd, F_GETFL) : -1;
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0
        || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

bool openStoreFile(QFile& file, const QString& path)
{
    // A read-only file in the store (copied from a CD, restored from a backup) must still
    // take our writes. Only a regular file's mode is touched: the name may lead to a device.
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode))
        ::chmod(name.constData(), (info.st_mode & 07777) | S_IRUSR | S_IWUSR);
    return openRegularFile(file, path, O_RDWR | O_CREAT, QIODevice::ReadWrite);
}

bool openStoreFileForReading(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    return openRegularFile(file, path, O_RDONLY, mode | QIODevice::ReadOnly);
}

bool copyStoreFile(const QString& from, const QString& to)
{
    // Copied from the descriptor that was checked: opened again by name, the source could have
    // become a named pipe meanwhile.
    QFile source;
    if (!openStoreFileForReading(source, from))
        return false;
    Descriptor target(::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFileMode));
    if (!target.isOpen())
        return false;
    constexpr qint64 kPiece = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(kPiece);
        if (piece.isEmpty() || !target.writeAll(piece)) {
            target.close();
            ::unlink(QFile::encodeName(to).constData());
            return false;
        }
    }
    if (source.error() == QFileDevice::NoError && target.close())
        return true;
    ::unlink(QFile::encodeName(to).constData());
    return false;
}

void createFolder(const QString& path)
{
    // Made one level at a time, so that every folder we create is private, not only the last.
    const QString clean = QDir::cleanPath(path);
    for (qsizetype slash = clean.indexOf('/', 1); ; slash = clean.indexOf('/', slash + 1)) {
        const QString level = slash < 0 ? clean : clean.left(slash);
        ::mkdir(QFile::encodeName(level).constData(), kPrivateFolderMode);
        if (slash < 0)
            break;
    }
}

bool writeWholeFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray scratch = target + kWriteScratchSuffix;
    Descriptor file(::open(scratch.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPrivateFileMode));
    if (!file.isOpen())
        return false;
    // The new bytes must be on the disk before they replace the old ones, or a crash right
    // after the rename could leave an empty file in the old one's place.
    if (!file.writeAll(bytes) || !file.sync() || !file.close() || !replaceFile(QFile::decodeName(scratch), path)) {
        ::unlink(scratch.constData());
        return false;
    }
    return true;
}

bool replaceFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool appendToStoreFile(const QString& path, const QByteArray& bytes)
{
    Descriptor file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC));
    return file.isOpen() && file.writeAll(bytes) && file.sync() && file.close();
}

void removeWriteLeftovers(const QString& folder)
{
    // Read with readdir rather than a filtered QDir listing: a full library folder holds
    // thousands of names and this runs for every folder at each start.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (dir == nullptr)
        return;
    const int dirFd = ::dirfd(dir);
    const std::string_view suffix(kWriteScratchSuffix);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() <= suffix.size() || !name.ends_with(suffix))
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            isFolder = ::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }
        if (!isFolder)
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

void deleteStoreFile(const QString& path)
{
    QFile::remove(path);
}

} // namespace tc
