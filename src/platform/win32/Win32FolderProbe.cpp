#include "platform/win32/Win32FolderProbe.h"

#include <QDir>
#include <string>
#include <windows.h>

namespace tc {
namespace {

// Keeps the system's critical-error box ("There is no disk in the drive") away while one
// question is asked: the answer is the call's failure.
class NoErrorBoxes {
public:
    NoErrorBoxes() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_); }
    ~NoErrorBoxes() { SetThreadErrorMode(previous_, nullptr); }
    NoErrorBoxes(const NoErrorBoxes&) = delete;
    NoErrorBoxes& operator=(const NoErrorBoxes&) = delete;

private:
    DWORD previous_ = 0;
};

std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The full path, with "." and ".." resolved; empty when the system cannot make one.
QString fullPath(const QString& path)
{
    const std::wstring name = native(path);
    const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return {};
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return {};
    full.resize(length);
    return QString::fromStdWString(full);
}

// The root of the volume that holds the folder, with its closing backslash.
std::wstring volumeRoot(const std::wstring& folder)
{
    std::wstring root(MAX_PATH + 1, L'\0');
    if (!GetVolumePathNameW(folder.c_str(), root.data(), DWORD(root.size())))
        return {};
    root.resize(wcsnlen(root.c_str(), root.size()));
    return root;
}

} // namespace

bool isDriveOrShareRoot(const QString& fullPath)
{
    QString path = QDir::fromNativeSeparators(fullPath);
    if (path.startsWith(QLatin1String("//?/UNC/"), Qt::CaseInsensitive))
        path = u'/' + path.mid(7);
    else if (path.startsWith(QLatin1String("//?/")))
        path = path.mid(4);
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (path.size() == 2 && path[0].isLetter() && path[1] == u':')
        return true;
    if (!path.startsWith(QLatin1String("//")))
        return false;
    // "//server/share": two names, neither empty.
    const QStringList names = path.mid(2).split(u'/');
    return names.size() == 2 && !names[0].isEmpty() && !names[1].isEmpty();
}

bool Win32FolderProbe::exists(const QString& path)
{
    const NoErrorBoxes quiet;
    // The attributes of a link are its own, so a link that leads nowhere is there too.
    return GetFileAttributesW(native(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32FolderProbe::isFolder(const QString& path)
{
    const NoErrorBoxes quiet;
    // Opening follows links and junctions to what they lead to; a folder opens only with the
    // backup flag, which asks for no rights of its own.
    HANDLE handle = CreateFileW(native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    return known && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<DiskBlocks> Win32FolderProbe::blocksOf(const QString& folder)
{
    const NoErrorBoxes quiet;
    const std::wstring name = native(folder);
    const std::wstring root = volumeRoot(name);
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD clusters = 0;
    if (root.empty() || !GetDiskFreeSpaceW(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        return std::nullopt;
    const quint64 clusterBytes = quint64(sectorsPerCluster) * bytesPerSector;
    // The counts of the older call stop at 4 G clusters and ignore the user's quota.
    ULARGE_INTEGER freeToUser{};
    ULARGE_INTEGER total{};
    if (clusterBytes == 0 || !GetDiskFreeSpaceExW(name.c_str(), &freeToUser, &total, nullptr))
        return std::nullopt;
    return DiskBlocks{freeToUser.QuadPart / clusterBytes, total.QuadPart / clusterBytes};
}

bool Win32FolderProbe::isFileSystemRoot(const QString& folder)
{
    const QString full = fullPath(folder);
    return !full.isEmpty() && isDriveOrShareRoot(full);
}

bool Win32FolderProbe::canCreateAndDelete(const QString& folder)
{
    const NoErrorBoxes quiet;
    // A name the system makes unique and creates for us: a file of the user's with a plain
    // name such as Test.txt must not be overwritten and deleted.
    wchar_t name[MAX_PATH] = {};
    if (GetTempFileNameW(native(folder).c_str(), L"tcl", 0, name) == 0)
        return false;
    HANDLE file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool opened = file != INVALID_HANDLE_VALUE;
    const bool wrote = opened && WriteFile(file, "t", 1, &written, nullptr) && written == 1;
    const bool closed = opened && CloseHandle(file);
    const bool deleted = DeleteFileW(name);
    return wrote && closed && deleted;
}

} // namespace tc
