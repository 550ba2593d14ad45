#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command line that the launcher receives, in the Windows convention, so that a command
// typed for either system means the same: plain C++, shared by the launcher and its writer.
namespace tc {

// Splits a command line into arguments as Windows does. The program (the first word) ends at
// the first blank, or is everything between a leading quote and the next one, backslashes
// included. In the arguments blanks (space, tab) separate words except between quotes;
// 2n backslashes before a quote give n backslashes and the quote opens or closes a quoted
// part, 2n+1 give n backslashes and a literal quote, and backslashes before anything else
// stay as they are; "" inside a quoted part is a literal quote.
std::vector<std::string> splitCommandLine(std::string_view line);

// An argument written so that splitCommandLine gives it back whole and unchanged.
std::string quoteArgument(std::string_view argument);

// The program written for the first word; nothing when it cannot be (empty, or holding a
// quote, which the program's rule cannot carry).
std::optional<std::string> quoteProgram(std::string_view program);

} // namespace tc
