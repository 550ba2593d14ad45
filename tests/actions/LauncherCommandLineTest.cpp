/*
 * Tests `splitCommandLine`, which splits a launcher line by the Windows rules. The program's word
 * knows no escapes. In later words, backslashes count only before a quote, and a doubled quote
 * inside quotes is a literal quote. An unclosed quote runs to the end of the line. `quoteProgram`
 * and `quoteArgument` are checked to round-trip through that split.
 */
#include "actions/LauncherCommandLine.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using Words = std::vector<std::string>;

// Worked examples: `a\\"b c"` keeps one backslash and opens a quote, giving `a\b c`. `a\\\"b`
// gives `a\"b`. Backslashes not before a quote, as in `a\\b\c`, stay as typed.
TEST(LauncherCommandLineTest, SplitsAsWindowsDoes)
{
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"", {}},
        {"prog", {"prog"}},
        {"prog  a\tb ", {"prog", "a", "b"}},
        {R"("C:\Program Files\x.exe" "two words" three)", {R"(C:\Program Files\x.exe)", "two words", "three"}},
        // The program's word knows no escapes: a backslash before its closing quote stays.
        {R"("C:\dir\\" arg)", {R"(C:\dir\\)", "arg"}},
        {R"(p a\\b\c)", {"p", R"(a\\b\c)"}},
        {R"(p a\"b)", {"p", R"(a"b)"}},
        {R"(p a\\"b c" d)", {"p", R"(a\b c)", "d"}},
        {R"(p a\\\"b)", {"p", R"(a\"b)"}},
        {R"(p "a""b" c)", {"p", R"(a"b)", "c"}},
        {R"(p "" x)", {"p", "", "x"}},
        {R"(p ab"c d"e)", {"p", "abc de"}},
        {R"(p "unclosed words)", {"p", "unclosed words"}},
        {R"("unclosed program)", {"unclosed program"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitCommandLine(c.line), c.words) << c.line;
}

TEST(LauncherCommandLineTest, QuotedArgumentsComeBackWholeAndUnchanged)
{
    const std::string arguments[] = {
        "plain", "", "two words", "tab\there", R"(say "hi")", R"(C:\dir\)", R"(C:\my dir\)",
        R"(\\"\)", "http://a.b/?q=\"x y\"&z", "line\nend", "mailto:bob@x.org",
    };
    std::string line = "/usr/bin/my program";
    Words expected = {line};
    // The program name holds a blank, so it comes back quoted. The optional is filled because the
    // name has no quote.
    line = *quoteProgram(line);
    for (const std::string& argument : arguments) {
        line += ' ' + quoteArgument(argument);
        expected.push_back(argument);
    }
    EXPECT_EQ(splitCommandLine(line), expected) << line;
    // An argument with nothing to protect is returned as it is.
    EXPECT_EQ(quoteArgument("plain"), "plain");
}

TEST(LauncherCommandLineTest, AProgramWithAQuoteOrNoNameCannotBeWritten)
{
    // A program word cannot escape a quote, so a name holding one cannot be written. An empty name
    // cannot be written either.
    EXPECT_FALSE(quoteProgram(R"(odd"name)"));
    EXPECT_FALSE(quoteProgram(""));
    EXPECT_EQ(quoteProgram("ls"), "ls");
}

} // namespace
} // namespace tc
