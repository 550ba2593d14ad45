#include "platform/desktop/WaylandDesktop.h"

#include "platform/desktop/DesktopBackends.h"

namespace tc {

// Built without the Wayland packages: X11 serves everything, and a Wayland desktop is told
// what that costs.
void useWaylandDesktop(DesktopBackends& desktop, const QProcessEnvironment& environment, UserNotice&)
{
    if (environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        desktop.notice = QStringLiteral("This copy was built without Wayland support: it sees only copies made in "
                                        "X11 programs.");
}

} // namespace tc
