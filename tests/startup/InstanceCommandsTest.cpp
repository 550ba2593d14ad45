/*
 * Checks the text side of commands to the running copy: parsing a line into a kind and a slot,
 * turning program switches into that line, escaping what refusals echo, and the one-line answers
 * sent back. Each parsed command is written back with instanceCommandLine and parsed again, so the
 * line the client sends and the line the server reads stay in step. The last test runs whole lines
 * through runInstanceCommand against recording acts, showing that a line the parser refuses never
 * reaches any act.
 */
#include "startup/ProgramCommandLine.h"
#include "startup/InstanceCommands.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using Kind = InstanceCommandKind;

TEST(InstanceCommands, ParsesEveryCommandAndRefusesTheRest)
{
    struct Case {
        QString line;
        std::optional<Kind> kind; // nothing: refused
        int slot = -1;
    };
    // Letters A to Z in either case give slots 0 to 25, and digits 1 to 4 give 26 to 29, so 'paste
    // b' is 1 and 'paste 4' is 29. The digits 0 and 5, two letters, a letter outside A..Z and '['
    // are all refused. Command words must be lowercase. Outer spaces are trimmed, yet 'show'
    // padded with 300 spaces is still refused.
    const Case cases[] = {
        {"activate", Kind::Activate},
        {"show", Kind::Show},
        {"hide", Kind::Hide},
        {"quit", Kind::Quit},
        {"capture on", Kind::CaptureOn},
        {"capture off", Kind::CaptureOff},
        {"paste A", Kind::Paste, 0},
        {"paste b", Kind::Paste, 1},
        {"paste Z", Kind::Paste, 25},
        {"paste 1", Kind::Paste, 26},
        {"paste 4", Kind::Paste, 29},
        {"  show  ", Kind::Show},
        {"paste 0", std::nullopt},
        {"paste 5", std::nullopt},
        {"paste AB", std::nullopt},
        {"paste [", std::nullopt},
        {QString::fromUtf8("paste \xc3\x84"), std::nullopt}, // a letter, but not one of A..Z
        {"paste", std::nullopt},
        {"paste A B", std::nullopt},
        {"capture", std::nullopt},
        {"capture maybe", std::nullopt},
        {"show now", std::nullopt},
        {"Show", std::nullopt},
        {"format c:", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {QString(300, 'a'), std::nullopt},
        {"show" + QString(300, ' '), std::nullopt},
    };
    for (const Case& c : cases) {
        const ParsedInstanceCommand parsed = parseInstanceCommand(c.line);
        ASSERT_EQ(parsed.command.has_value(), c.kind.has_value()) << c.line.toStdString();
        if (!c.kind) {
            EXPECT_FALSE(parsed.error.isEmpty()) << c.line.toStdString();
            EXPECT_LT(parsed.error.size(), 120) << "a long line is not echoed whole";
            continue;
        }
        EXPECT_EQ(parsed.command->kind, *c.kind) << c.line.toStdString();
        EXPECT_EQ(parsed.command->slot, c.slot) << c.line.toStdString();
        // The line the client sends for it reads back as the same command.
        const ParsedInstanceCommand again = parseInstanceCommand(instanceCommandLine(*parsed.command));
        ASSERT_TRUE(again.command) << c.line.toStdString();
        EXPECT_EQ(again.command->kind, parsed.command->kind);
        EXPECT_EQ(again.command->slot, parsed.command->slot);
    }
}

// A raw client (a script through socat) prints the answer as it comes: what the answer
// repeats of the line must not reach its terminal as a control sequence, and still fits the
// one line the client reads.
TEST(InstanceCommands, WhatARefusalRepeatsOfTheLineIsEscaped)
{
    // ESC and BEL come back as \x escapes, so the terminal that prints the refusal sees plain
    // text.
    EXPECT_EQ(parseInstanceCommand("\x1b]0;owned\x07").error, "Unknown command '\\x1b]0;owned\\x07'.");
    // U+009B is escaped as well. A backslash already in the line is doubled, so the line cannot
    // forge an escape of its own.
    EXPECT_EQ(parseInstanceCommand(QString::fromUtf8("\xc2\x9b" "31m\\x")).error,
              "Unknown command '\\x9b31m\\\\x'.");
    // Sixty such characters each grow to four when escaped. The error must still be cut short
    // enough that its whole answer line fits under kMaxCommandLineBytes.
    const QString worst = parseInstanceCommand(QString(60, QChar(0x9b))).error;
    EXPECT_LT(answerLine({false, worst}).toUtf8().size(), kMaxCommandLineBytes) << worst.toStdString();
}

TEST(InstanceCommands, CommandSwitchesBecomeTheLineToSend)
{
    struct Case {
        QStringList arguments;
        QString line;  // empty: none
        QString error; // a part of the error, empty: none
    };
    const Case cases[] = {
        {{"--activate"}, "activate", ""},
        {{"--show"}, "show", ""},
        {{"--hide"}, "hide", ""},
        {{"--quit"}, "quit", ""},
        {{"--capture", "off"}, "capture off", ""},
        {{"--capture", "on"}, "capture on", ""},
        {{"--paste", "B"}, "paste B", ""},
        {{"--paste", "4"}, "paste 4", ""},
        {{"--app-folder", "/x", "--paste", "C"}, "paste C", ""},
        {{"--paste", "9"}, "", "'paste' takes"},
        {{"--paste"}, "", "'paste' takes"},
        {{"--capture"}, "", "'capture' takes"},
        {{"--capture", "sometimes"}, "", "'capture' takes"},
        {{"--show", "--hide"}, "", "one command"},
        {{"--activate", "now"}, "", "unexpected argument 'now'"},
        {{"--reboot"}, "", "unexpected argument '--reboot'"},
    };
    for (const Case& c : cases) {
        // The program name goes first, as argv[0] does. The cases show that a switch such as
        // --app-folder, with its value, is passed over and does not become part of the line.
        const CommandLine parsed = parseCommandLine(QStringList{"tamberclips"} + c.arguments);
        const std::string args = c.arguments.join(' ').toStdString();
        if (c.error.isEmpty()) {
            EXPECT_EQ(parsed.error, QString()) << args;
            EXPECT_EQ(parsed.instanceCommand, c.line) << args;
        } else {
            EXPECT_TRUE(parsed.error.contains(c.error)) << args << ": " << parsed.error.toStdString();
        }
    }
}

TEST(InstanceCommands, CommandsNeedNoWindow)
{
    // needsNoWindow reads raw argc and argv before any Qt application exists. The word is copied
    // because argv needs writable char pointers. --capture and --paste count here even without
    // their values.
    for (const char* word : {"--activate", "--show", "--hide", "--capture", "--paste", "--quit"}) {
        char program[] = "tamberclips";
        std::string copy = word;
        char* argv[] = {program, copy.data(), nullptr};
        EXPECT_TRUE(needsNoWindow(2, argv)) << word;
    }
}

TEST(InstanceCommands, AnswerLinesReadBack)
{
    for (const CommandAnswer& answer : {CommandAnswer{true, "Shown."}, CommandAnswer{false, "Slot B is empty."},
                                        CommandAnswer{true, ""}}) {
        // Every answer survives answerLine and then parseAnswerLine unchanged, an empty message
        // included.
        const std::optional<CommandAnswer> back = parseAnswerLine(answerLine(answer));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ok, answer.ok);
        EXPECT_EQ(back->message, answer.message);
    }
    // A message never breaks the one-line answer.
    EXPECT_EQ(answerLine({false, "two\nlines\r"}), QStringLiteral("error two lines "));
    // Only lines in the exact expected form are answers: a bare 'ok', 'OK done' or an unrelated
    // reply all parse to nothing.
    for (const char* noAnswer : {"", "ok", "fine thanks", "OK done"})
        EXPECT_FALSE(parseAnswerLine(noAnswer)) << noAnswer;
}

TEST(InstanceCommands, DispatchReachesTheOneActAndABadLineNone)
{
    QStringList done;
    InstanceActs acts;
    auto record = [&done](QString what) {
        return [&done, what] {
            done << what;
            return CommandAnswer{true, what};
        };
    };
    acts.activate = record("activate");
    acts.show = record("show");
    acts.hide = record("hide");
    acts.quit = record("quit");
    acts.setCapture = [&done](bool on) {
        done << (on ? "on" : "off");
        return CommandAnswer{true, {}};
    };
    acts.paste = [&done](int slot) {
        done << QStringLiteral("paste %1").arg(slot);
        return CommandAnswer{false, "empty"};
    };
    // 'paste C' reaches the paste act as slot 2, and 'capture off' and 'capture on' reach
    // setCapture as false and true.
    for (const char* line : {"activate", "show", "hide", "capture off", "capture on", "paste C", "quit"})
        (void)runInstanceCommand(line, acts);
    EXPECT_EQ(done, QStringList({"activate", "show", "hide", "off", "on", "paste 2", "quit"}));

    // The act's own refusal is passed on.
    EXPECT_FALSE(runInstanceCommand("paste C", acts).ok);
    done.clear();
    // 'paste 7' is refused by the parser itself, so the paste act is never called, as the emptied
    // list shows afterwards.
    const CommandAnswer refused = runInstanceCommand("paste 7", acts);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains("'paste' takes"));
    EXPECT_FALSE(runInstanceCommand("rm -rf", acts).ok);
    EXPECT_TRUE(done.isEmpty());
}

} // namespace
} // namespace tc
