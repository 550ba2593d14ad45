// The launcher's command line: split as Windows splits it, and an argument written so that
// the split gives it back.
#include "actions/LauncherCommandLine.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tc;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    (void)splitCommandLine(input);

    // Any argument comes back whole after a program, unless it holds a NUL, which no command
    // line carries.
    if (input.find('\0') != std::string_view::npos)
        return 0;
    const std::optional<std::string> program = quoteProgram("C:\\Program Files\\tool.exe");
    const std::vector<std::string> words = splitCommandLine(*program + " " + quoteArgument(input));
    if (words.size() != 2 || words[1] != input) {
        std::fprintf(stderr, "fuzz: an argument did not come back whole\n");
        std::abort();
    }
    return 0;
}
