#pragma once
#include "platform/FormatBlock.h"

#include <QtGlobal>

namespace tc {

enum class PipeRead {
    Complete,
    OwnerFailed, // the writer did not finish in time, or the read failed
    NotKept,     // the bytes could not be kept (the scratch folder could not be written)
};

// Reads the pipe `fd` to its end, within `boundMs`, into `into`. Stops adding bytes once
// `budget` is spent, and says so in `tooLarge`. Bytes that cannot be kept are still read to
// the end: the writer finishes and can be asked again.
[[nodiscard]] PipeRead readPipe(int fd, FormatBlock& into, qint64& budget, bool& tooLarge, int boundMs);

} // namespace tc
