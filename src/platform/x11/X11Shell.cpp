#include "platform/x11/X11Shell.h"

#include <QGuiApplication>
#include <X11/Xlib.h>

namespace tc {

void X11Shell::playAsteriskSound()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return;
    XBell(x11->display(), 0);
    XFlush(x11->display());
}

} // namespace tc
