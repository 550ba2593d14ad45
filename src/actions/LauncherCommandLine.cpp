#include "actions/LauncherCommandLine.h"

namespace tc {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool needsQuotes(std::string_view text)
{
    return text.empty() || text.find_first_of(" \t\n\v\"") != std::string_view::npos;
}

} // namespace

std::vector<std::string> splitCommandLine(std::string_view line)
{
    std::vector<std::string> words;
    size_t at = 0;
    std::string program;
    if (!line.empty() && line[0] == '"') {
        const size_t close = line.find('"', 1);
        program = std::string(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        at = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        while (at < line.size() && !isBlank(line[at]))
            program += line[at++];
    }
    if (line.empty())
        return words;
    words.push_back(program);

    for (;;) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        if (at >= line.size())
            return words;
        std::string word;
        bool quoted = false;
        while (at < line.size() && (quoted || !isBlank(line[at]))) {
            const char c = line[at];
            if (c == '\\') {
                size_t backslashes = 0;
                while (at < line.size() && line[at] == '\\') {
                    ++backslashes;
                    ++at;
                }
                if (at < line.size() && line[at] == '"') {
                    word.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        word += '"';
                        ++at;
                    }
                } else {
                    word.append(backslashes, '\\');
                }
            } else if (c == '"') {
                if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
                    word += '"';
                    at += 2;
                } else {
                    quoted = !quoted;
                    ++at;
                }
            } else {
                word += c;
                ++at;
            }
        }
        words.push_back(word);
    }
}

std::string quoteArgument(std::string_view argument)
{
    if (!needsQuotes(argument))
        return std::string(argument);
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: there they are doubled, and the quote escaped.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(backslashes * 2, '\\'); // before the closing quote
    quoted += '"';
    return quoted;
}

std::optional<std::string> quoteProgram(std::string_view program)
{
    if (program.empty() || program.find('"') != std::string_view::npos)
        return std::nullopt;
    if (!needsQuotes(program))
        return std::string(program);
    return "\"" + std::string(program) + "\"";
}

} // namespace tc
