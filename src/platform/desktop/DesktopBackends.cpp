/*
 * Hands the started backends to the program as plain pointers, and words its desktop warnings
 * under one title.
 */
#include "platform/desktop/DesktopBackends.h"

#include "platform/Clipboard.h"
#include "platform/FolderProbe.h"
#include "platform/KeySender.h"
#include "platform/KeyboardHook.h"
#include "platform/Shell.h"
#include "platform/UserNotice.h"
#include "platform/WindowSystem.h"

namespace tc {

DesktopBackends::DesktopBackends() = default;
DesktopBackends::~DesktopBackends() = default;
DesktopBackends::DesktopBackends(DesktopBackends&&) noexcept = default;
DesktopBackends& DesktopBackends::operator=(DesktopBackends&&) noexcept = default;

// The desktop's own window list wins when one was started, and X11's serves otherwise. The
// pointers stay owned by this object, so the returned Platform must not outlive it.
Platform DesktopBackends::platform(Clock& clock, UserNotice& notice) const
{
    return {windows ? windows.get() : x11Windows.get(), &clock, clipboard.get(), shell.get(), &notice, keys.get(),
            hook.get(), disks.get()};
}

void warnAboutDesktop(UserNotice& notice, const QString& text)
{
    notice.warn(QStringLiteral("Tamber Clips on this desktop"), text);
}

} // namespace tc
