/*
 * These are the POSIX versions of the launcher's two system calls. takeCommandFile reads up to
 * `limit` bytes of the command file into `line` and then deletes the file. startCommandLine splits
 * that line into words and replaces the launcher with the program through execvp.
 */
#include "LaunchCalls.h"
#include "actions/LauncherCommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>

bool takeCommandFile(int argc, char** argv, std::size_t limit, std::string& line, std::string& name)
{
    name = argc > 1 ? argv[1] : "lnch.dat";
    std::ifstream file(name, std::ios::binary);
    if (!file)
        return false;
    // The buffer is filled up to `limit` and then shrunk to what was read. A short file keeps its
    // exact length; a longer one is cut at `limit`.
    line.assign(limit, '\0');
    file.read(line.data(), std::streamsize(limit));
    line.resize(size_t(file.gcount()));
    file.close();
    // The file is removed only after it could be opened and read, and the result of remove is
    // ignored.
    std::remove(name.c_str());
    return true;
}

int startCommandLine(const std::string& line)
{
    std::vector<std::string> words = tc::splitCommandLine(line);
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    // execvp returns only if starting failed. The first word is looked up along PATH.
    execvp(arguments[0], arguments.data());
    std::fprintf(stderr, "lnch: cannot start %s: %s\n", arguments[0], std::strerror(errno));
    // 127 is the usual exit code for a command that could not be started.
    return 127;
}
