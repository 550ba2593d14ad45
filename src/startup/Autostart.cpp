/*
 * Builds, reads and writes the XDG autostart desktop entry that starts the program at login.
 * autostartEntryPath finds the file, autostartEnabled reads it back, and setAutostart writes the
 * text autostartEntry composes or removes the file, returning an error message or an empty string
 * on success. Each Exec argument is quoted by execArgument first, then the whole line is escaped
 * by stringValue; the reverse order would break both layers.
 */
#include "startup/Autostart.h"

#include "store/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tc {
namespace {

// One argument of an Exec line: quoted when it holds a reserved character, with the
// characters that stay special inside quotes escaped.
QString execArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted so that it stays one argument instead of vanishing.
    bool quote = argument.isEmpty();
    QString quoted;
    for (const QChar c : argument) {
        if (reserved.contains(c))
            quote = true;
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    // Example: a b$ becomes "a b\$". Every escaped character is also reserved, so an unquoted
    // argument never needs escapes.
    return quote ? '"' + quoted + '"' : argument;
}

// A desktop entry's string value: its own escapes come on top of the Exec quoting, and a
// per cent sign would start a field code.
QString stringValue(const QString& text)
{
    QString value;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': value += QStringLiteral("\\\\"); break;
        case '\n': value += QStringLiteral("\\n"); break;
        case '\t': value += QStringLiteral("\\t"); break;
        case '\r': value += QStringLiteral("\\r"); break;
        case '%': value += QStringLiteral("%%"); break;
        default: value += c;
        }
    }
    // Example: the quoted "x\$" is stored as "x\\$", and 50% as 50%%.
    return value;
}

} // namespace

QString autostartEntryPath(const QProcessEnvironment& environment)
{
    QString config = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    // An empty or relative XDG_CONFIG_HOME is not used. HOME, or else Qt's home path, gives
    // ~/.config.
    if (!QDir::isAbsolutePath(config)) {
        QString home = environment.value(QStringLiteral("HOME"));
        if (home.isEmpty())
            home = QDir::homePath();
        config = home + QStringLiteral("/.config");
    }
    // cleanPath removes doubled slashes, as in a HOME that ends with "/".
    return QDir::cleanPath(config + QStringLiteral("/autostart/tamberclips.desktop"));
}

QString autostartPlace()
{
    return QStringLiteral("tamberclips.desktop in ~/.config/autostart ($XDG_CONFIG_HOME)");
}

bool autostartEnabled(const QString& entryPath)
{
    QFile file(entryPath);
    // A missing or unreadable entry counts as off.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // Only these exact lines, after trimming, turn it off. Any other value, or spaces around
        // "=", counts as on.
        if (trimmed == "Hidden=true" || trimmed == "X-GNOME-Autostart-enabled=false")
            return false;
    }
    return true;
}

QByteArray autostartEntry(const QString& program, const QString& appFolder)
{
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Tamber Clips\n"
                             "Comment=Keep everything you copy and paste it back later\n"
                             "Exec=")
        + stringValue(execArgument(program) + QStringLiteral(" --app-folder ")
                      + execArgument(QDir::cleanPath(QFileInfo(appFolder).absoluteFilePath())))
              .toUtf8()
        + QByteArrayLiteral("\n"
                            "Icon=tamberclips\n"
                            "Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n");
}

QString setAutostart(const QString& entryPath, bool on, const QString& program, const QString& appFolder)
{
    if (!on) {
        QFile entry(entryPath);
        // Turning autostart off when there is no entry succeeds without error.
        if (!entry.exists() || entry.remove())
            return {};
        return QStringLiteral("Could not remove %1: %2").arg(entryPath, entry.errorString());
    }
    // The autostart folder may not exist yet on a fresh account.
    createFolder(QFileInfo(entryPath).path());
    if (!writeWholeFile(entryPath, autostartEntry(program, appFolder)))
        return QStringLiteral("Could not write %1.").arg(entryPath);
    return {};
}

} // namespace tc
