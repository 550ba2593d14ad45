// The launcher: runs the command line that Tamber Clips left in lnch.dat, without a shell.
// The file is the one argument when given, otherwise lnch.dat in the current folder. It is
// removed once read, so that a later, shorter command never meets the rest of an older one.
#include "actions/LauncherCommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace {

constexpr std::streamsize kCommandLimit = 64 * 1024; // far more than any command line

} // namespace

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "lnch.dat";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "lnch: cannot read %s\n", path);
        return 2;
    }
    std::string line(size_t(kCommandLimit) + 1, '\0');
    file.read(line.data(), kCommandLimit + 1);
    line.resize(size_t(file.gcount()));
    file.close();
    std::remove(path);
    if (line.size() > size_t(kCommandLimit)) {
        std::fprintf(stderr, "lnch: command too long\n");
        return 2;
    }

    std::vector<std::string> words = tc::splitCommandLine(line);
    if (words.empty() || words[0].empty())
        return 2;
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    std::fprintf(stderr, "lnch: cannot start %s: %s\n", arguments[0], std::strerror(errno));
    return 127;
}
