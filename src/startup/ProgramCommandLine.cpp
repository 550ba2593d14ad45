/*
 * Reads the program's arguments into a CommandLine, writes the usage text, and tells the caller
 * early whether a window is needed. parseCommandLine walks the arguments once, lets a switch that
 * takes a value consume the next argument, and stops at the first error. Command switches for the
 * running copy become protocol lines through instanceCommandOfSwitch and are checked with the
 * parser the running copy uses, so a bad command fails before anything is sent.
 */
#include "startup/ProgramCommandLine.h"

#include "startup/Autostart.h"
#include "startup/ColumnListing.h"
#include "startup/InstanceCommands.h"

#include <cstring>

namespace tc {
namespace {

// What is wrong with a command to the running copy, checked before it is sent.
QString instanceCommandError(const QString& earlier, const QString& command)
{
    // A second command switch is refused even when it is valid in itself, so "--show --hide" stops
    // at "--hide".
    if (!earlier.isEmpty())
        return QStringLiteral("one command to the running program at a time");
    const ParsedInstanceCommand parsed = parseInstanceCommand(command);
    return parsed.command ? QString() : parsed.error;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    // Starts at 1 to skip the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // A switch that needs a value fails this test when it comes last, so a trailing "--list"
        // or "--autostart" ends in the "unexpected argument" branch.
        const bool hasValue = i + 1 < arguments.size();
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            result.help = true;
        } else if (arg == QLatin1String("--version")) {
            result.version = true;
        } else if (arg == QLatin1String("--modem-ports")) {
            result.modemPorts = true;
        } else if (arg == QLatin1String("--autostart") && hasValue) {
            // The value is consumed before it is checked, so a wrong value is skipped too; only
            // "on" and "off" in lower case are accepted.
            const QString& value = arguments[++i];
            if (value == QLatin1String("on") || value == QLatin1String("off"))
                result.autostart = value == QLatin1String("on");
            else
                result.error = QStringLiteral("--autostart takes on or off, not '%1'").arg(value);
        } else if (arg == QLatin1String("--app-folder") && hasValue) {
            result.appFolder = arguments[++i];
        } else if (arg == QLatin1String("--list") && hasValue) {
            // The column is stored even when unknown, so the error message can name it.
            result.listColumn = arguments[++i];
            if (!kListableColumns.contains(result.listColumn))
                result.error = QStringLiteral("unknown column '%1'; use one of: %2")
                                   .arg(result.listColumn, kListableColumns.join(QStringLiteral(", ")));
        } else if (bool usedNext = false; const std::optional<QString> command = instanceCommandOfSwitch(
                       arg, hasValue ? &arguments[i + 1] : nullptr, usedNext)) {
            // The value is skipped only when instanceCommandOfSwitch took it; "--capture" as the
            // last argument yields just "capture", whose parse error says what is missing.
            i += usedNext ? 1 : 0;
            // Checked against the command already held before that command is overwritten.
            result.error = instanceCommandError(result.instanceCommand, *command);
            result.instanceCommand = *command;
        } else {
            result.error = QStringLiteral("unexpected argument '%1'").arg(arg);
        }
        // Stopping at the first error keeps its message; the arguments after it are not read.
        if (!result.error.isEmpty())
            break;
    }
    return result;
}

QString usageText()
{
    // %1 is filled with autostartPlace(), the place that the autostart switch writes to or
    // removes.
    return QStringLiteral(
        "Usage: tamberclips [--app-folder DIR] [--list COLUMN] [--modem-ports] [--autostart on|off]\n"
        "       tamberclips --activate | --show | --hide | --capture on|off | --paste SLOT | --quit\n"
        "\n"
        "A multi-clipboard: every new clipboard content becomes a clip that can be saved and\n"
        "pasted back into the program you are working in.\n"
        "\n"
        "  --app-folder DIR  keep the settings and the clip store in DIR\n"
        "  --list COLUMN     print a column without starting the window, one line per slot:\n"
        "                    slot<TAB>name<TAB>background colour (0x00BBGGRR);\n"
        "                    COLUMN is clipboard, palette1, palette2, palette3, palette4 or group\n"
        "  --modem-ports     print the device of each modem port, one line per port:\n"
        "                    Com n<TAB>device (set TAMBERCLIPS_COM<n>=DEVICE to name one)\n"
        "  --autostart on|off\n"
        "                    start with the desktop session, or no longer: writes or removes\n"
        "                    %1\n"
        "  --activate        bring the running program's window up, or put it away when it\n"
        "                    is in front (what the activation key does)\n"
        "  --show, --hide    show or put away the running program's window\n"
        "  --capture on|off  switch the running program's capture on or off\n"
        "  --paste SLOT      paste slot SLOT (A to Z, 1 to 4) of the column with the letters\n"
        "                    into the program in front\n"
        "  --quit            close the running program\n"
        "                    (exit code 0: done; 1: refused; 2: wrong arguments; 3: not running;\n"
        "                    4: the command socket is not the user's own and was not used)\n"
        "  --version         print the version\n"
        "  --help            print this text\n")
        .arg(autostartPlace());
}

bool needsNoWindow(int argc, char** argv)
{
    // An exact match of any argument against these switch names is enough; order and values are
    // not checked, so "--app-folder DIR" on its own leads to the window.
    for (int i = 1; i < argc; ++i) {
        for (const char* word : {"--help", "-h", "--version", "--list", "--modem-ports", "--autostart", "--activate",
                                 "--show", "--hide", "--capture", "--paste", "--quit"}) {
            if (std::strcmp(argv[i], word) == 0)
                return true;
        }
    }
    return false;
}

} // namespace tc
