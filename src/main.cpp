/*
 * Sets up the process, then picks one of three ways to run from the command line. A parse error
 * prints the usage and exits with 2. A command for the running copy is sent over its socket, and
 * the reply decides the exit code. Help, version, autostart, modem ports and column listing run
 * with a bare QCoreApplication and need no display. Otherwise the desktop backends start and
 * runProgram runs the window program with the resolved AppFolder.
 */
#include "phone/ComPorts.h"
#include "phone/SerialModemLines.h"
#include "platform/SystemClock.h"
#include "platform/desktop/DesktopBackends.h"
#include "startup/Autostart.h"
#include "startup/ColumnListing.h"
#include "startup/ProgramCommandLine.h"
#include "startup/CommandServer.h"
#include "startup/ProcessSetup.h"
#include "startup/Program.h"
#include "startup/StartupSequence.h"
#include "views/widgets/MessageBoxNotice.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTextStream>
#include <memory>

namespace {

// The folder given on the command line, the program's own directory and the per-user data location
// all go to resolveAppFolder, which picks the AppFolder.
QString appFolderFor(const tc::CommandLine& commandLine)
{
    return tc::resolveAppFolder(commandLine.appFolder, QCoreApplication::applicationDirPath(),
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// Help, version, listings and the autostart switch: no window, no display needed.
int runWithoutWindow(const tc::CommandLine& commandLine)
{
    // The checks run in a fixed order: help, version, autostart, modem ports, and finally the
    // column listing, which is the only case left when main calls this function.
    QTextStream out(stdout);
    if (commandLine.help) {
        out << tc::usageText();
        return 0;
    }
    if (commandLine.version) {
        out << "tamberclips " << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    if (commandLine.autostart) {
        // The entry path is derived from the environment, so the same variables decide where it is
        // written and where it is reported.
        const QString entry = tc::autostartEntryPath(QProcessEnvironment::systemEnvironment());
        const QString error = tc::setAutostart(entry, *commandLine.autostart, QCoreApplication::applicationFilePath(),
                                               appFolderFor(commandLine));
        // A non-empty error means the entry was not changed; it goes to stderr with exit code 1.
        if (!error.isEmpty()) {
            QTextStream(stderr) << "tamberclips: " << error << '\n';
            return 1;
        }
        out << (*commandLine.autostart ? "Tamber Clips now starts with the desktop session: "
                                       : "Tamber Clips no longer starts with the desktop session: ")
            << entry << (*commandLine.autostart ? " written\n" : " removed\n");
        return 0;
    }
    if (commandLine.modemPorts) {
        const QStringList lines = tc::comPortTable(tc::comPortsInOrder(),
                                                   QProcessEnvironment::systemEnvironment());
        for (const QString& line : lines)
            out << line << '\n';
        return 0;
    }
    const std::optional<QStringList> lines = tc::listColumn(appFolderFor(commandLine), commandLine.listColumn);
    // The note about which folder was listed goes to stderr, so stdout carries only the listed
    // lines.
    if (const QString note = tc::listingFolderNote(appFolderFor(commandLine)); lines && !note.isEmpty())
        QTextStream(stderr) << "tamberclips: " << note << '\n';
    for (const QString& line : *lines)
        out << line << '\n';
    return 0;
}

// A command to the running copy: its answer goes to the user, its outcome to the exit code.
int sendToRunningCopy(const QString& line)
{
    const tc::CommandReply reply = tc::sendInstanceCommand(tc::commandSocketPath(), line);
    // Only Done prints to stdout and exits with 0; every other status prints its message to
    // stderr.
    if (reply.status == tc::CommandReply::Status::Done) {
        QTextStream(stdout) << reply.message << '\n';
        return 0;
    }
    QTextStream(stderr) << "tamberclips: " << reply.message << '\n';
    // The exit codes are 1 for Refused, 4 for Untrusted, and 3 for NotRunning or any other status.
    switch (reply.status) {
    case tc::CommandReply::Status::Refused:
        return 1;
    case tc::CommandReply::Status::Untrusted:
        return 4;
    case tc::CommandReply::Status::Done:
    case tc::CommandReply::Status::NotRunning:
        break;
    }
    return 3;
}

} // namespace

int main(int argc, char** argv)
{
    // The user's umask is taken here and handed to the desktop backends later.
    const mode_t userUmask = tc::setUpProcess();
    // This runs before any application object exists.
    tc::keepWidgetsOnX11(QProcessEnvironment::systemEnvironment());
    std::unique_ptr<QCoreApplication> application;
    // needsNoWindow reads the raw argv, because the windowless runs must not need a display to
    // construct the application.
    if (tc::needsNoWindow(argc, argv))
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QApplication>(argc, argv);
    // The name is set before appFolderFor runs, because QStandardPaths::AppDataLocation is built
    // from the application name.
    QCoreApplication::setApplicationName(QStringLiteral("tamberclips"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAMBER_VERSION));

    const tc::CommandLine commandLine = tc::parseCommandLine(QCoreApplication::arguments());
    if (!commandLine.error.isEmpty()) {
        QTextStream(stderr) << "tamberclips: " << commandLine.error << "\n\n" << tc::usageText();
        return 2;
    }
    // An instance command takes precedence over every other option.
    if (!commandLine.instanceCommand.isEmpty())
        return sendToRunningCopy(commandLine.instanceCommand);
    if (commandLine.help || commandLine.version || commandLine.modemPorts || commandLine.autostart
        || !commandLine.listColumn.isEmpty())
        return runWithoutWindow(commandLine);

    tc::SystemClock clock;
    // The clock and notice live in main's frame, so they outlast runProgram, which receives
    // references to them through the platform.
    tc::MessageBoxNotice notice;
    const tc::DesktopBackends desktop =
        tc::startDesktopBackends(QProcessEnvironment::systemEnvironment(), userUmask, notice);
    return tc::runProgram(desktop.platform(clock, notice), appFolderFor(commandLine));
}
