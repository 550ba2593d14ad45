#pragma once
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace tc {

// The names of the desktop's global-shortcuts portal on the session bus, and the one shortcut
// the program binds there.
inline constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
inline constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
inline constexpr char kShortcutsInterface[] = "org.freedesktop.portal.GlobalShortcuts";
inline constexpr char kRequestInterface[] = "org.freedesktop.portal.Request";
inline constexpr char kSessionInterface[] = "org.freedesktop.portal.Session";
inline constexpr char kActivateShortcutId[] = "activate";

// One shortcut as the portal passes it: an id and its properties (description,
// preferred_trigger, trigger_description), D-Bus type (sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcutList = QList<PortalShortcut>;

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

// Makes the shortcut list known to QtDBus; call before sending or reading one.
void registerPortalTypes();

// The trigger the portal is asked for, for the virtual-key code of F2..F12 ("F2".."F12");
// nothing for any other key.
[[nodiscard]] std::optional<QString> shortcutTrigger(int keyCode);

// Where the portal answers a request made with `token` by the caller with the bus name
// `uniqueName` (":1.42" answers under .../request/1_42/TOKEN): the answer may come before the
// call returns, so the caller listens there first.
[[nodiscard]] QString portalRequestPath(const QString& uniqueName, const QString& token);

} // namespace tc

Q_DECLARE_METATYPE(tc::PortalShortcut)
