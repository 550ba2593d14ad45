#pragma once

namespace tc {

// Runs the program's own events for `milliseconds`, so that it serves what another program
// asks of it (its clipboard) while it waits for that program.
void letEventsRun(int milliseconds);

} // namespace tc
