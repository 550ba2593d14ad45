#pragma once
#include <cstddef>
#include <string>

// The launcher's calls to the system, one file for each.

// Reads at most `limit` bytes of the command file (the first argument, else lnch.dat in the
// current folder) into `line` and removes the file. False when it cannot be read; `name` is
// the file's name for a message either way.
bool takeCommandFile(int argc, char** argv, std::size_t limit, std::string& line, std::string& name);

// Starts the program of `line` with its arguments, as the convention of
// tc::splitCommandLine reads them. Returns the exit code for a command that could not be
// started; a started one replaces the launcher or leaves it with 0.
int startCommandLine(const std::string& line);
