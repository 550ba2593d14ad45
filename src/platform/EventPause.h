#pragma once
#include <functional>

namespace tc {

// Runs the program's own events, so that it serves what another program asks of it (its
// clipboard) while it waits for that program: until `done` holds, looked at whenever the
// events run out, or for `milliseconds` at most. Returns whether `done` holds.
bool letEventsRun(int milliseconds, const std::function<bool()>& done = [] { return false; });

} // namespace tc
