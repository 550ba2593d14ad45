// The launcher: runs the command line that Tamber Clips left in lnch.dat, without a shell.
// The file is the one argument when given, otherwise lnch.dat in the current folder. It is
// removed once read, so that a later, shorter command never meets the rest of an older one.
#include "LaunchCalls.h"
#include "actions/LauncherCommandLine.h"

#include <cstdio>

namespace {

constexpr std::size_t kCommandLimit = 64 * 1024; // far more than any command line

} // namespace

int main(int argc, char** argv)
{
    std::string line;
    std::string name;
    if (!takeCommandFile(argc, argv, kCommandLimit + 1, line, name)) {
        std::fprintf(stderr, "lnch: cannot read %s\n", name.c_str());
        return 2;
    }
    if (line.size() > kCommandLimit) {
        std::fprintf(stderr, "lnch: command too long\n");
        return 2;
    }
    const std::vector<std::string> words = tc::splitCommandLine(line);
    if (words.empty() || words[0].empty())
        return 2;
    return startCommandLine(line);
}
