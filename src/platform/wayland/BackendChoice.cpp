#include "platform/wayland/BackendChoice.h"

#include <QStringList>

namespace tc {

BackendChoice chooseBackend(bool waylandDisplay, const std::optional<WaylandGlobals>& offered)
{
    if (!waylandDisplay)
        return {};
    if (!offered)
        return {false, false,
                QStringLiteral("Tamber Clips could not connect to the Wayland desktop. It uses the X11 "
                               "clipboard through XWayland, which sees only copies made in X11 programs.")};
    const bool waylandKeys = offered->seat && offered->virtualKeyboard;
    if (!offered->seat || !(offered->dataControl || offered->extDataControl))
        return {false, waylandKeys,
                QStringLiteral("This Wayland desktop does not let other programs manage the clipboard "
                               "(no data-control protocol). Tamber Clips uses the X11 clipboard through "
                               "XWayland, which sees only copies made in X11 programs.")};
    // Without the virtual keyboard our keys come from XWayland, and without the toplevel list
    // so does the window in front: they reach and name only X11 programs. The lines say what
    // that means for the user.
    QStringList limits;
    if (!waylandKeys)
        limits << QStringLiteral("Pasting types Ctrl+V only into X11 programs; in a Wayland program the clip is "
                                 "on the clipboard and you press Ctrl+V yourself.");
    if (!offered->foreignToplevel)
        limits << QStringLiteral("This desktop does not tell other programs which window is active, so a "
                                 "paste goes to the window that has the focus.");
    return {true, waylandKeys, limits.join(u'\n')};
}

BackendChoice settleBackend(const BackendChoice& chosen, bool keysStarted, bool clipboardStarted)
{
    BackendChoice settled = chosen;
    settled.waylandKeys = chosen.waylandKeys && keysStarted;
    if (chosen.waylandKeys && !keysStarted)
        settled.notice += QStringLiteral("\nThe desktop refused a virtual keyboard: pasting types Ctrl+V only into "
                                         "X11 programs; in a Wayland program the clip is on the clipboard and you "
                                         "press Ctrl+V yourself.");
    // A compositor that offered its clipboard and then refused it is told of as one that could
    // not be reached; the keys already started stay as they are.
    if (chosen.wayland && !clipboardStarted) {
        settled.wayland = false;
        settled.notice = chooseBackend(true, std::nullopt).notice;
    }
    settled.notice = settled.notice.trimmed();
    return settled;
}

} // namespace tc
