#pragma once
#include <QDeadlineTimer>

// Xlib last: its macros (None, Bool, Status) clash with Qt's headers.
#include <X11/Xlib.h>

namespace tc {

// Waits, asleep on the connection's socket, until an event for this client is in Xlib's queue
// or the deadline passes; false at the deadline. Sends what is still buffered first. Meant for
// a connection whose events only the caller reads: the event is left in the queue for it.
bool waitForXEvent(Display* display, QDeadlineTimer deadline);

} // namespace tc
