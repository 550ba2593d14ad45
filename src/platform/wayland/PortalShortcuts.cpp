/*
 * Reads and writes the portal's shortcut struct on D-Bus, turns an F-key virtual-key code into the
 * trigger text the portal is asked for, and builds the object path where the portal answers a
 * request.
 */
#include "platform/wayland/PortalShortcuts.h"

#include <QDBusMetaType>

namespace tc {

constexpr int kVirtualKeyF1 = 112;
constexpr int kVirtualKeyF2 = 113;
constexpr int kVirtualKeyF12 = 123;

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

void registerPortalTypes()
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcutList>();
}

std::optional<QString> shortcutTrigger(int keyCode)
{
    if (keyCode < kVirtualKeyF2 || keyCode > kVirtualKeyF12)
        return std::nullopt;
    // Virtual-key codes count up from F1 at 112, so code 115 gives 115 - 112 + 1 = 4, that is
    // "F4". F1 itself is refused above.
    return QStringLiteral("F%1").arg(keyCode - kVirtualKeyF1 + 1);
}

QString portalRequestPath(const QString& uniqueName, const QString& token)
{
    QString sender = uniqueName.startsWith(u':') ? uniqueName.mid(1) : uniqueName;
    sender.replace(u'.', u'_');
    return QStringLiteral("%1/request/%2/%3").arg(QLatin1String(kPortalPath), sender, token);
}

} // namespace tc
