#pragma once
#include <QtGlobal>

namespace tc {

// A top-level window of the desktop, as the window system names it (an X window id on X11).
// 0 means no window.
using WindowId = quint64;

} // namespace tc
