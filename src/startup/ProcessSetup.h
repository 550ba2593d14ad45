#pragma once
#include <sys/types.h>

namespace tc {

// Sets the process up before anything else runs, one file for each system. Returns the
// user's own file-creation mask, for the programs started for them.
mode_t setUpProcess();

} // namespace tc
