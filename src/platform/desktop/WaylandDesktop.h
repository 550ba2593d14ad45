#pragma once
#include <QProcessEnvironment>

namespace tc {

struct DesktopBackends;
class UserNotice;

// On a Wayland desktop, takes what the compositor offers (its clipboard, virtual keyboard,
// window list and shortcut portal) and says in the notice what falls back to XWayland and
// what that means. Does nothing elsewhere. Needs the X11 windows started.
void useWaylandDesktop(DesktopBackends& desktop, const QProcessEnvironment& environment, UserNotice& notice);

} // namespace tc
