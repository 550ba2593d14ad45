/*
 * The portal is used only on the Wayland backend with a portal present.
 */
#include "platform/wayland/PortalChoice.h"

namespace tc {

ActivationKeyWatch chooseActivationKeyWatch(bool waylandBackend, std::optional<unsigned> portalVersion)
{
    return waylandBackend && portalVersion ? ActivationKeyWatch::ShortcutPortal : ActivationKeyWatch::X11Grab;
}

} // namespace tc
