#pragma once
#include <filesystem>
#include <string>
#include <vector>

// What the launcher does differently on each system.
namespace lnch {

// The file of the launcher's one argument, read as the system passes it (on Windows in
// UTF-16, so that a folder name in any language arrives whole); lnch.dat in the current
// folder without one.
std::filesystem::path commandFile(int argc, char** argv);

// Runs the command: `line` as read (the Windows convention, UTF-8) and `words`, the
// arguments it splits into. Returns the launcher's exit code once the program has started or
// could not be.
int start(const std::string& line, std::vector<std::string>& words);

} // namespace lnch
