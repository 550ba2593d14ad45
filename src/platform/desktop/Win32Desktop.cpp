/*
 * Starts one Windows backend for each service, with no X11 window list. It warns once, after
 * everything is built, when the clipboard cannot be watched.
 */
#include "platform/desktop/DesktopBackends.h"

#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32FolderProbe.h"
#include "platform/win32/Win32KeySender.h"
#include "platform/win32/Win32KeyboardHook.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32WindowSystem.h"

namespace tc {

// Windows has one window system, Qt's own: nothing to keep.
void keepWidgetsOnX11(const QProcessEnvironment&) {}

// The environment and the umask are not used on Windows.
DesktopBackends startDesktopBackends(const QProcessEnvironment&, mode_t, UserNotice& notice)
{
    DesktopBackends desktop;
    desktop.windows = std::make_unique<Win32WindowSystem>();
    auto clipboard = std::make_unique<Win32Clipboard>();
    // The program still starts without the watch, and the notice is shown only after every backend
    // exists.
    if (!clipboard->watching())
        desktop.notice = QStringLiteral("Windows did not let Tamber Clips watch the clipboard: copies are not "
                                        "kept.");
    // The reads are taken from the clipboard before it is moved into desktop below, because the
    // local pointer is empty after the move.
    desktop.keys = std::make_unique<Win32KeySender>(clipboard->reads());
    desktop.clipboard = std::move(clipboard);
    desktop.hook = std::make_unique<Win32KeyboardHook>();
    desktop.shell = std::make_unique<Win32Shell>();
    desktop.disks = std::make_unique<Win32FolderProbe>();
    if (!desktop.notice.isEmpty())
        warnAboutDesktop(notice, desktop.notice);
    return desktop;
}

} // namespace tc
