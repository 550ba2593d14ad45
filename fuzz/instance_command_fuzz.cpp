// A line another program sent to the running copy's socket, and the answer line a client reads
// back: any bytes are parsed without harm, and a command that parsed is written back as the
// line that asks for it.
#include "startup/InstanceCommands.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tc;
    const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)parseAnswerLine(line);
    const ParsedInstanceCommand parsed = parseInstanceCommand(line);
    if (!parsed.command)
        return 0;
    const ParsedInstanceCommand again = parseInstanceCommand(instanceCommandLine(*parsed.command));
    if (!again.command || again.command->kind != parsed.command->kind || again.command->slot != parsed.command->slot) {
        std::fprintf(stderr, "fuzz: a parsed command did not come back from its own line\n");
        std::abort();
    }
    return 0;
}
