#include "startup/ProcessSetup.h"

#include <malloc.h>
#include <sys/stat.h>

namespace tc {

mode_t setUpProcess()
{
    // Large clipboard blocks get their own mappings, so freeing one gives its memory back.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // The store holds whatever the user copied: nothing we create is readable by others. The
    // user's own mask goes to the programs started for them.
    return ::umask(077);
}

} // namespace tc
