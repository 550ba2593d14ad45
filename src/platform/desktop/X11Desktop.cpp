/*
 * Starts the desktop backends on Linux in a fixed order. X11's window list comes first, then
 * whatever the Wayland desktop offers, then X11 backends for each service still empty. The shell
 * and folder probe are always the X11 and local ones, and a gathered notice is warned once at the
 * end.
 */
#include "platform/desktop/DesktopBackends.h"

#include "platform/desktop/WaylandDesktop.h"
#include "platform/x11/LocalFolderProbe.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11KeySender.h"
#include "platform/x11/X11KeyboardHook.h"
#include "platform/x11/X11Shell.h"
#include "platform/x11/X11WindowSystem.h"

namespace tc {

void keepWidgetsOnX11(const QProcessEnvironment& environment)
{
    // The xcb platform makes our windows X11 ones, shown through XWayland. It must be set before
    // the application object is made, as the header requires.
    if (environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

DesktopBackends startDesktopBackends(const QProcessEnvironment& environment, mode_t programUmask,
                                     UserNotice& notice)
{
    DesktopBackends desktop;
    // Started first, because useWaylandDesktop builds its own window list on top of this one.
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
    // The shell receives the umask for the programs it starts.
    desktop.shell = std::make_unique<X11Shell>(programUmask);
    desktop.disks = std::make_unique<LocalFolderProbe>();
    if (!desktop.notice.isEmpty())
        warnAboutDesktop(notice, desktop.notice);
    return desktop;
}

} // namespace tc
