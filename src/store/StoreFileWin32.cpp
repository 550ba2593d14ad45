#include "store/StoreFile.h"

#include "store/DiskSync.h"

#include <QDir>

#include <io.h>
#include <windows.h>

// The Windows form of the store's file calls. Privacy needs no modes here: a file or folder
// made in the user's own folders takes their access list, which lets in the user, the system
// and the administrators only.

namespace tc {

namespace {

std::wstring nativeName(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Opens `path` into `file`, keeping it only when it is a file on a disk: in any folder, names
// such as NUL, CON or COM1 are devices, which would read forever or never answer.
bool openRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    if (file.isOpen())
        file.close();
    file.setFileName(path);
    if (!file.open(mode))
        return false;
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(file.handle()));
    if (handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_DISK)
        return true;
    file.close();
    return false;
}

// Every byte and their way to the disk, or false.
bool writeAndSync(QFile& file, const QByteArray& bytes)
{
    return file.write(bytes) == bytes.size() && syncFile(file);
}

} // namespace

bool openStoreFile(QFile& file, const QString& path)
{
    // A read-only file in the store (copied from a CD, restored from a backup) must still
    // take our writes.
    const std::wstring name = nativeName(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)
        && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        ::SetFileAttributesW(name.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    return openRegularFile(file, path, QIODevice::ReadWrite);
}

bool openStoreFileForReading(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    return openRegularFile(file, path, mode | QIODevice::ReadOnly);
}

bool copyStoreFile(const QString& from, const QString& to)
{
    QFile source;
    if (!openStoreFileForReading(source, from))
        return false;
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    constexpr qint64 kPiece = 1 << 20;
    bool copied = true;
    while (copied && !source.atEnd()) {
        const QByteArray piece = source.read(kPiece);
        copied = !piece.isEmpty() && target.write(piece) == piece.size();
    }
    // A full disk may show only when the last bytes leave Qt's buffer.
    copied = copied && source.error() == QFileDevice::NoError && target.flush();
    target.close();
    if (!copied)
        target.remove();
    return copied;
}

void createFolder(const QString& path)
{
    QDir().mkpath(path);
}

bool writeWholeFile(const QString& path, const QByteArray& bytes)
{
    const QString scratchPath = path + QLatin1String(kWriteScratchSuffix);
    QFile scratch(scratchPath);
    // The new bytes must be on the disk before they replace the old ones, or a crash right
    // after the rename could leave an empty file in the old one's place.
    const bool written = scratch.open(QIODevice::WriteOnly | QIODevice::Truncate) && writeAndSync(scratch, bytes);
    scratch.close();
    if (written && replaceFile(scratchPath, path))
        return true;
    QFile::remove(scratchPath);
    return false;
}

bool replaceFile(const QString& from, const QString& to)
{
    // Write-through: the new name is on the disk when the call returns, as a folder sync would
    // make sure of elsewhere.
    return ::MoveFileExW(nativeName(from).c_str(), nativeName(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool appendToStoreFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return false;
    const bool written = writeAndSync(file, bytes);
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

void removeWriteLeftovers(const QString& folder)
{
    const QLatin1String suffix(kWriteScratchSuffix);
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QLatin1Char('*') + suffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.size() > suffix.size())
            QFile::remove(dir.filePath(name));
    }
}

void deleteStoreFile(const QString& path)
{
    QFile::remove(path);
}

} // namespace tc
