#pragma once
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

namespace tc {

// Starting with the desktop session: an XDG autostart entry, tamberclips.desktop in the
// user's autostart folder (Autostart.cpp); on Windows the value "Tamber Clips" of the user's
// Run key, and the entry's path is the key's (AutostartWin32.cpp). Off until the user
// switches it on (tray menu or --autostart).

// $XDG_CONFIG_HOME/autostart/tamberclips.desktop, or ~/.config/autostart/... when that
// variable is unset or not an absolute path (which the XDG rules say to ignore). On Windows
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run.
[[nodiscard]] QString autostartEntryPath(const QProcessEnvironment& environment);

// Where the entry is kept, in a few words for the usage text.
[[nodiscard]] QString autostartPlace();

// True when the entry exists and the desktop has not switched it off (a settings panel
// writes Hidden=true or X-GNOME-Autostart-enabled=false instead of deleting it).
[[nodiscard]] bool autostartEnabled(const QString& entryPath);

// The entry that starts `program` (an absolute path) on the application folder in use now,
// so that the session starts the same store; the paths quoted and escaped as a desktop
// entry's Exec key wants them, or on Windows as a command line (UTF-8).
[[nodiscard]] QByteArray autostartEntry(const QString& program, const QString& appFolder);

// Writes the entry for `program` and `appFolder` (on) or removes it (off). Returns what went wrong, for the
// user; empty on success. Removing an entry that is not there succeeds.
[[nodiscard]] QString setAutostart(const QString& entryPath, bool on, const QString& program,
                                   const QString& appFolder);

} // namespace tc
