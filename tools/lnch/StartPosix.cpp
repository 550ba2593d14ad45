/*
 * This is the POSIX side of lnch. The command file is the first argument, or lnch.dat when there
 * is none. start replaces the process through execvp with the words already split, and leaves the
 * raw line unused.
 */
#include "Start.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace lnch {

std::filesystem::path commandFile(int argc, char** argv)
{
    return argc > 1 ? argv[1] : "lnch.dat";
}

int start(const std::string&, std::vector<std::string>& words)
{
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    std::fprintf(stderr, "lnch: cannot start %s: %s\n", arguments[0], std::strerror(errno));
    // Reached only when execvp has failed; 127 marks a command that could not start.
    return 127;
}

} // namespace lnch
