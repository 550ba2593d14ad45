#include "platform/win32/Win32Shell.h"

#include "platform/win32/Win32CommandLine.h"

#include <QDir>
#include <QMimeDatabase>
#include <string>
#include <windows.h>
#include <shlwapi.h>

namespace tc {
namespace {

constexpr QLatin1StringView kSchemeType("x-scheme-handler/");
constexpr QLatin1StringView kFolderType("inode/directory");

// The extension HKEY_CLASSES_ROOT\MIME\Database\Content Type\<type> names; empty when none.
QString registryExtension(const QString& mimeType)
{
    const std::wstring key = (QStringLiteral("MIME\\Database\\Content Type\\") + mimeType).toStdWString();
    wchar_t value[MAX_PATH] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), L"Extension", RRF_RT_REG_SZ, nullptr, value, &size)
        != ERROR_SUCCESS)
        return {};
    return QString::fromWCharArray(value);
}

// The executable of the default verb of an association class; empty when it has none.
QString associatedExecutable(const QString& associationClass)
{
    const std::wstring name = associationClass.toStdWString();
    // An unknown class would otherwise be answered with the "Open with" dialog's program.
    constexpr ASSOCF flags = ASSOCF_INIT_IGNOREUNKNOWN | ASSOCF_NOTRUNCATE;
    DWORD size = 0;
    if (AssocQueryStringW(flags, ASSOCSTR_EXECUTABLE, name.c_str(), nullptr, nullptr, &size) != S_FALSE || size == 0)
        return {};
    std::wstring executable(size, L'\0');
    if (AssocQueryStringW(flags, ASSOCSTR_EXECUTABLE, name.c_str(), nullptr, executable.data(), &size) != S_OK)
        return {};
    executable.resize(wcsnlen(executable.c_str(), executable.size()));
    return QString::fromStdWString(executable);
}

} // namespace

QStringList associationClasses(const QString& mimeType, const QString& registryExtension)
{
    if (mimeType.startsWith(kSchemeType, Qt::CaseInsensitive))
        return {mimeType.mid(kSchemeType.size())};
    if (mimeType.compare(kFolderType, Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Folder")};
    QStringList classes;
    if (registryExtension.startsWith(u'.'))
        classes.append(registryExtension);
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    if (type.isValid())
        for (const QString& suffix : type.suffixes())
            classes.append(u'.' + suffix);
    classes.removeDuplicates();
    return classes;
}

void Win32Shell::playAsteriskSound()
{
    // No sound device is no fault of the user's: the notice that goes with it still shows.
    MessageBeep(MB_ICONASTERISK);
}

std::optional<QString> Win32Shell::programForMimeType(const QString& mimeType)
{
    for (const QString& associationClass : associationClasses(mimeType, registryExtension(mimeType)))
        if (const QString executable = associatedExecutable(associationClass); !executable.isEmpty())
            return executable;
    return std::nullopt;
}

bool Win32Shell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    const QString line = win32CommandLine(QDir::toNativeSeparators(program), arguments);
    if (line.isEmpty())
        return false;
    std::wstring writableLine = line.toStdWString(); // CreateProcessW may write into it
    const std::wstring folder = QDir::toNativeSeparators(workingFolder).toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // No handles are inherited, and a console program gets a console of its own, since ours
    // has none: the program lives on by itself.
    if (!CreateProcessW(nullptr, writableLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

} // namespace tc
