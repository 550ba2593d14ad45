#include "platform/desktop/WaylandDesktop.h"

#include "platform/desktop/DesktopBackends.h"
#include "platform/wayland/BackendChoice.h"
#include "platform/wayland/DataControlSession.h"
#include "platform/wayland/PortalChoice.h"
#include "platform/wayland/PortalKeyboardHook.h"
#include "platform/wayland/ToplevelWindowSystem.h"
#include "platform/wayland/WaylandClipboard.h"
#include "platform/wayland/WaylandKeySender.h"

namespace tc {

void useWaylandDesktop(DesktopBackends& desktop, const QProcessEnvironment& environment, UserNotice& notice)
{
    if (!environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        return;
    // The compositor's toplevels over XWayland's, so that the window in front may be a
    // native Wayland one.
    desktop.windows = ToplevelWindowSystem::start(*desktop.x11Windows);
    const BackendChoice chosen = chooseBackend(true, probeWaylandGlobals());
    std::unique_ptr<WaylandClipboard> clipboard = chosen.wayland ? WaylandClipboard::start() : nullptr;
    // A paste's keys have done their part once the target reads our clipboard; with X11's
    // clipboard that is not seen here, and the bound alone ends the wait.
    if (chosen.waylandKeys)
        desktop.keys = WaylandKeySender::start(clipboard ? clipboard->contentReadCheck() : nullptr);
    const BackendChoice settled = settleBackend(chosen, desktop.keys != nullptr, clipboard != nullptr);
    desktop.clipboard = std::move(clipboard);
    desktop.notice = settled.notice;
    // The activation key through the desktop's shortcut portal where it offers one, only with
    // the compositor's clipboard.
    const std::optional<unsigned> portal =
        settled.wayland ? PortalKeyboardHook::offeredVersion() : std::nullopt;
    if (chooseActivationKeyWatch(settled.wayland, portal) == ActivationKeyWatch::ShortcutPortal)
        desktop.hook = std::make_unique<PortalKeyboardHook>(
            [&notice](const QString& why) { warnAboutDesktop(notice, why); });
}

} // namespace tc
