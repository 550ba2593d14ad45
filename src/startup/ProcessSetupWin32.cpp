#include "startup/ProcessSetup.h"

#include <cstdio>

#include <windows.h>

namespace tc {

mode_t setUpProcess()
{
    // A window program has no console: the answers to --version, --list and the commands to
    // the running copy go to the console it was started from. Output sent to a file or a pipe
    // (or to Wine's terminal) is there already and stays.
    if (::GetFileType(::GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
    // What the program creates in the user's folders is private through their access lists;
    // there is no file mode mask.
    return 0;
}

} // namespace tc
