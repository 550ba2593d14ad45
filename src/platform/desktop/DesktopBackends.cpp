#include "platform/desktop/DesktopBackends.h"

#include "platform/UserNotice.h"
#include "platform/desktop/WaylandDesktop.h"
#include "platform/x11/LocalFolderProbe.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11KeySender.h"
#include "platform/x11/X11KeyboardHook.h"
#include "platform/x11/X11Shell.h"
#include "platform/x11/X11WindowSystem.h"

namespace tc {

DesktopBackends::DesktopBackends() = default;
DesktopBackends::~DesktopBackends() = default;
DesktopBackends::DesktopBackends(DesktopBackends&&) noexcept = default;
DesktopBackends& DesktopBackends::operator=(DesktopBackends&&) noexcept = default;

Platform DesktopBackends::platform(Clock& clock, UserNotice& notice) const
{
    return {windows ? windows.get() : x11Windows.get(), &clock, clipboard.get(), shell.get(), &notice, keys.get(),
            hook.get(), disks.get()};
}

void keepWidgetsOnX11(const QProcessEnvironment& environment)
{
    if (environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

DesktopBackends startDesktopBackends(const QProcessEnvironment& environment, mode_t programUmask,
                                     UserNotice& notice)
{
    DesktopBackends desktop;
    desktop.x11Windows = std::make_unique<X11WindowSystem>();
    // The desktops that serve some services better than X11 does, each in a folder of its
    // own; what they leave is X11's.
    useWaylandDesktop(desktop, environment, notice);
    if (!desktop.keys)
        desktop.keys = std::make_unique<X11KeySender>();
    if (!desktop.clipboard)
        desktop.clipboard = std::make_unique<X11Clipboard>();
    if (!desktop.hook)
        desktop.hook = std::make_unique<X11KeyboardHook>();
    desktop.shell = std::make_unique<X11Shell>(programUmask);
    desktop.disks = std::make_unique<LocalFolderProbe>();
    if (!desktop.notice.isEmpty())
        warnAboutDesktop(notice, desktop.notice);
    return desktop;
}

void warnAboutDesktop(UserNotice& notice, const QString& text)
{
    notice.warn(QStringLiteral("Tamber Clips on this desktop"), text);
}

} // namespace tc
