#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace tc {

// The commands a script (or a desktop's keyboard shortcut) gives the running copy over its
// local socket, one line each: "activate", "show", "hide", "capture on", "capture off",
// "paste B", "quit".
enum class InstanceCommandKind { Activate, Show, Hide, CaptureOn, CaptureOff, Paste, Quit };

struct InstanceCommand {
    InstanceCommandKind kind = InstanceCommandKind::Show;
    int slot = -1; // Paste: 0..25 for A..Z, 26..29 for 1..4
};

struct ParsedInstanceCommand {
    std::optional<InstanceCommand> command;
    QString error; // set when command is not
};

// The longest line either side sends, its line feed included; a longer one is cut off.
inline constexpr int kMaxCommandLineBytes = 256;

[[nodiscard]] ParsedInstanceCommand parseInstanceCommand(const QString& line);
// The line that asks for `command`.
[[nodiscard]] QString instanceCommandLine(const InstanceCommand& command);
// The key beside a slot of the letter column: "A".."Z", "1".."4".
[[nodiscard]] QString slotKeyName(int slot);

// The command-line switch `argument` (with the argument after it, `next`, when it takes
// one) as a protocol line; nothing when it is not one of the command switches. `usedNext`
// says whether `next` was taken.
[[nodiscard]] std::optional<QString> instanceCommandOfSwitch(const QString& argument, const QString* next,
                                                             bool& usedNext);

// The answer to a command: one line, "ok <message>" or "error <message>".
struct CommandAnswer {
    bool ok = false;
    QString message;
};
[[nodiscard]] QString answerLine(const CommandAnswer& answer);
// Nothing when the line is no answer.
[[nodiscard]] std::optional<CommandAnswer> parseAnswerLine(const QString& line);

// What the running copy does for each command.
struct InstanceActs {
    std::function<CommandAnswer()> activate;
    std::function<CommandAnswer()> show;
    std::function<CommandAnswer()> hide;
    std::function<CommandAnswer(bool on)> setCapture;
    std::function<CommandAnswer(int slot)> paste;
    std::function<CommandAnswer()> quit;
};

// Parses a received line and has `acts` carry it out; a line that is no command is answered
// with the reason, and nothing is done.
[[nodiscard]] CommandAnswer runInstanceCommand(const QString& line, const InstanceActs& acts);

} // namespace tc
