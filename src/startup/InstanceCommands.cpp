/*
 * Turns the one-line protocol between a starting copy and the running copy into commands and back.
 * parseInstanceCommand checks a line's byte length and its words and yields an InstanceCommand or
 * a reason. instanceCommandLine writes the line again, and runInstanceCommand parses a received
 * line and hands it to the matching InstanceActs callback. The parser, the writer and the switch
 * reader all use one table of the argumentless words. Answers travel as "ok " or "error " followed
 * by a message on the same line.
 */
#include "startup/InstanceCommands.h"

#include "startup/EscapedText.h"

#include <QStringList>

namespace tc {
namespace {

// Slot numbers follow InstanceCommand::slot: the letters take 0..25 and the digits 1..4 take
// 26..29.
constexpr int kLetterSlots = 26;
constexpr int kDigitSlots = 4;

struct Word {
    const char* text;
    InstanceCommandKind kind;
};
// The commands without an argument, by their word.
constexpr Word kPlainWords[] = {{"activate", InstanceCommandKind::Activate},
                                {"show", InstanceCommandKind::Show},
                                {"hide", InstanceCommandKind::Hide},
                                {"quit", InstanceCommandKind::Quit}};

// "A".."Z" (either case) and "1".."4"; -1 for anything else.
int slotOfKeyName(const QString& name)
{
    if (name.size() != 1)
        return -1;
    // Upper-casing first makes "b" and "B" both give 1; a digit is unchanged by it, so "3" gives
    // 26 + 2 = 28.
    const char16_t c = name[0].toUpper().unicode();
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'1' && c <= u'4')
        return kLetterSlots + (c - u'1');
    return -1;
}

ParsedInstanceCommand failed(const QString& error)
{
    return {.command = std::nullopt, .error = error};
}

} // namespace

QString slotKeyName(int slot)
{
    // Inverse of slotOfKeyName: 0 gives "A" and 27 gives "2"; anything outside 0..29 gives an
    // empty string.
    if (slot >= 0 && slot < kLetterSlots)
        return QString(QChar(u'A' + slot));
    if (slot >= kLetterSlots && slot < kLetterSlots + kDigitSlots)
        return QString(QChar(u'1' + slot - kLetterSlots));
    return QString();
}

ParsedInstanceCommand parseInstanceCommand(const QString& line)
{
    // The limit is on UTF-8 bytes, not characters, and kMaxCommandLineBytes counts the line feed,
    // so a line of 255 bytes passes and one of 256 is refused.
    if (line.toUtf8().size() >= kMaxCommandLineBytes)
        return failed(QStringLiteral("The command is too long."));
    // Runs of spaces count as one separator and spaces at either end are dropped, so "  paste   b
    // " parses as paste B; only the space character separates, not a tab.
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return failed(QStringLiteral("No command was given."));
    const QString& word = words[0];
    for (const Word& plain : kPlainWords) {
        if (word != QLatin1String(plain.text))
            continue;
        // An extra word is refused rather than ignored, so "quit now" does nothing.
        if (words.size() != 1)
            return failed(QStringLiteral("'%1' takes no argument.").arg(word));
        return {.command = InstanceCommand{plain.kind}, .error = {}};
    }
    if (word == QLatin1String("capture")) {
        // Exactly one argument, in lower case only: "capture On" is refused.
        if (words.size() == 2 && (words[1] == QLatin1String("on") || words[1] == QLatin1String("off")))
            return {.command = InstanceCommand{words[1] == QLatin1String("on") ? InstanceCommandKind::CaptureOn
                                                                               : InstanceCommandKind::CaptureOff},
                    .error = {}};
        return failed(QStringLiteral("'capture' takes 'on' or 'off'."));
    }
    if (word == QLatin1String("paste")) {
        // A missing or extra argument gives -1 just as an unknown key does, so all three get the
        // same message.
        const int slot = words.size() == 2 ? slotOfKeyName(words[1]) : -1;
        if (slot < 0)
            return failed(QStringLiteral("'paste' takes the key of a slot: a letter A to Z or a digit 1 to 4."));
        return {.command = InstanceCommand{InstanceCommandKind::Paste, slot}, .error = {}};
    }
    // The word goes back to the client, which may print it as it comes.
    return failed(QStringLiteral("Unknown command '%1'.").arg(escapedControls(word.left(40))));
}

QString instanceCommandLine(const InstanceCommand& command)
{
    // The commands with their own text are written here; the plain ones fall through to the table,
    // so their words are the ones the parser accepts.
    switch (command.kind) {
    case InstanceCommandKind::CaptureOn:
        return QStringLiteral("capture on");
    case InstanceCommandKind::CaptureOff:
        return QStringLiteral("capture off");
    case InstanceCommandKind::Paste:
        return QStringLiteral("paste ") + slotKeyName(command.slot);
    default:
        break;
    }
    for (const Word& plain : kPlainWords) {
        if (plain.kind == command.kind)
            return QLatin1String(plain.text);
    }
    return QString();
}

std::optional<QString> instanceCommandOfSwitch(const QString& argument, const QString* next, bool& usedNext)
{
    // Reset first, so the caller can rely on it on every return.
    usedNext = false;
    // Only "--" followed by a known command word counts; "-show" or "--status" give nothing, and
    // the caller reports them.
    if (!argument.startsWith(QLatin1String("--")))
        return std::nullopt;
    const QString word = argument.mid(2);
    for (const Word& plain : kPlainWords) {
        if (word == QLatin1String(plain.text))
            return word;
    }
    if (word != QLatin1String("capture") && word != QLatin1String("paste"))
        return std::nullopt;
    if (!next)
        return word; // parsing it says what is missing
    // The next argument is taken as the value whenever there is one, even when it is another
    // switch: "--paste --quit" becomes the line "paste --quit" and then fails to parse.
    usedNext = true;
    return word + ' ' + *next;
}

QString answerLine(const CommandAnswer& answer)
{
    // One line, whatever the message holds.
    QString message = answer.message;
    // Both line breaks become spaces so that the answer stays one line.
    message.replace('\n', ' ').replace('\r', ' ');
    return (answer.ok ? QStringLiteral("ok ") : QStringLiteral("error ")) + message;
}

std::optional<CommandAnswer> parseAnswerLine(const QString& line)
{
    // Tries "ok " and then "error "; a bare "ok" without the trailing space, or any other line, is
    // no answer.
    for (const bool ok : {true, false}) {
        const QString prefix = ok ? QStringLiteral("ok ") : QStringLiteral("error ");
        if (line.startsWith(prefix))
            return CommandAnswer{ok, line.mid(prefix.size())};
    }
    return std::nullopt;
}

CommandAnswer runInstanceCommand(const QString& line, const InstanceActs& acts)
{
    const ParsedInstanceCommand parsed = parseInstanceCommand(line);
    // A line that does not parse is answered with the parser's reason, and no act is called.
    if (!parsed.command)
        return {false, parsed.error};
    switch (parsed.command->kind) {
    case InstanceCommandKind::Activate:
        return acts.activate();
    case InstanceCommandKind::Show:
        return acts.show();
    case InstanceCommandKind::Hide:
        return acts.hide();
    case InstanceCommandKind::CaptureOn:
        return acts.setCapture(true);
    case InstanceCommandKind::CaptureOff:
        return acts.setCapture(false);
    case InstanceCommandKind::Paste:
        return acts.paste(parsed.command->slot);
    case InstanceCommandKind::Quit:
        return acts.quit();
    }
    // Reached only for a kind outside the enumerators, since each listed kind returns.
    return {false, QStringLiteral("Unknown command.")};
}

} // namespace tc
