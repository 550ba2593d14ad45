/*
 * Records each send with the foreground window and clipboard content of that moment.
 */
#include "platform/sim/SimKeySender.h"

#include "platform/sim/SimWindowSystem.h"

namespace tc {

void SimKeySender::send(const KeyStrokes& keys, bool wait)
{
    sends_.append({keys, wait, windows_.foregroundWindow(), clipboard_.content()});
}

} // namespace tc
