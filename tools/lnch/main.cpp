// The launcher: runs the command line that Tamber Clips left in lnch.dat, without a shell.
// The file is the one argument when given, otherwise lnch.dat in the current folder. It is
// removed once read, so that a later, shorter command never meets the rest of an older one.
#include "Start.h"
#include "actions/LauncherCommandLine.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace {

constexpr std::streamsize kCommandLimit = 64 * 1024; // far more than any command line

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path path = lnch::commandFile(argc, argv);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "lnch: cannot read %s\n", path.string().c_str());
        return 2;
    }
    std::string line(size_t(kCommandLimit) + 1, '\0');
    file.read(line.data(), kCommandLimit + 1);
    line.resize(size_t(file.gcount()));
    file.close();
    std::error_code ignored; // a file that stays is read again only by a new command, which replaces it whole
    std::filesystem::remove(path, ignored);
    if (line.size() > size_t(kCommandLimit)) {
        std::fprintf(stderr, "lnch: command too long\n");
        return 2;
    }

    std::vector<std::string> words = tc::splitCommandLine(line);
    if (words.empty() || words[0].empty())
        return 2;
    return lnch::start(line, words);
}
