#include "platform/x11/XEventWait.h"

#include <cerrno>

#include <poll.h>

namespace tc {

bool waitForXEvent(Display* display, QDeadlineTimer deadline)
{
    // Reads what has come without blocking; an error that came alone is handled and is no event.
    while (XEventsQueued(display, QueuedAfterFlush) == 0) {
        if (deadline.hasExpired())
            return false;
        pollfd socket{ConnectionNumber(display), POLLIN, 0};
        if (::poll(&socket, 1, int(deadline.remainingTime())) < 0 && errno != EINTR)
            return false;
    }
    return true;
}

} // namespace tc
