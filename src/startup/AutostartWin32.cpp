// Starting with the Windows session: the value "Tamber Clips" of the user's Run key, which
// Windows reads at every logon. The same functions as the XDG entry of Autostart.cpp, with
// the key's path for the entry's.
#include "startup/Autostart.h"

#include "platform/win32/Win32CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace tc {
namespace {

constexpr QLatin1StringView kRunKey("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
constexpr QLatin1StringView kValueName("Tamber Clips");

// What went wrong with the key, for the user; empty when nothing did.
QString failureOf(QSettings& key, const QString& entryPath, const char* what)
{
    key.sync();
    if (key.status() == QSettings::NoError)
        return {};
    return QStringLiteral("Could not %1 the value \"%2\" of %3.").arg(QLatin1String(what), kValueName, entryPath);
}

} // namespace

QString autostartEntryPath(const QProcessEnvironment&)
{
    return kRunKey;
}

QString autostartPlace()
{
    return QStringLiteral("the value \"%1\" of the user's Run key").arg(kValueName);
}

bool autostartEnabled(const QString& entryPath)
{
    return QSettings(entryPath, QSettings::NativeFormat).contains(kValueName);
}

QByteArray autostartEntry(const QString& program, const QString& appFolder)
{
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(appFolder).absoluteFilePath()));
    return win32CommandLine(QDir::toNativeSeparators(program), {QStringLiteral("--app-folder"), folder}).toUtf8();
}

QString setAutostart(const QString& entryPath, bool on, const QString& program, const QString& appFolder)
{
    QSettings key(entryPath, QSettings::NativeFormat);
    if (!on) {
        key.remove(kValueName);
        return failureOf(key, entryPath, "remove");
    }
    const QByteArray command = autostartEntry(program, appFolder);
    if (command.isEmpty())
        return QStringLiteral("The program's path %1 cannot be written as a command.").arg(program);
    key.setValue(kValueName, QString::fromUtf8(command));
    return failureOf(key, entryPath, "write");
}

} // namespace tc
