#include "core/App.h"
#include "phone/ComPorts.h"
#include "phone/SerialModemLines.h"
#include "platform/SystemClock.h"
#include "platform/x11/LocalFolderProbe.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11KeySender.h"
#include "platform/x11/X11KeyboardHook.h"
#include "platform/x11/X11Shell.h"
#include "platform/x11/X11WindowSystem.h"
#if TC_WAYLAND
#include "platform/wayland/BackendChoice.h"
#include "platform/wayland/DataControlSession.h"
#include "platform/wayland/PortalChoice.h"
#include "platform/wayland/PortalKeyboardHook.h"
#include "platform/wayland/ToplevelWindowSystem.h"
#include "platform/wayland/WaylandClipboard.h"
#include "platform/wayland/WaylandKeySender.h"
#endif
#include "startup/Autostart.h"
#include "startup/ColumnListing.h"
#include "startup/CommandLine.h"
#include "startup/CommandServer.h"
#include "startup/Program.h"
#include "startup/StartupSequence.h"
#include "views/widgets/MessageBoxNotice.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTextStream>
#include <malloc.h>
#include <memory>
#include <sys/stat.h>

namespace {

QString appFolderFor(const tc::CommandLine& commandLine)
{
    return tc::resolveAppFolder(commandLine.appFolder, QCoreApplication::applicationDirPath(),
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// Help, version, listings and the autostart switch: no window, no display needed.
int runWithoutWindow(const tc::CommandLine& commandLine)
{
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
        const QString entry = tc::autostartEntryPath(QProcessEnvironment::systemEnvironment());
        const QString error = tc::setAutostart(entry, *commandLine.autostart, QCoreApplication::applicationFilePath(),
                                               appFolderFor(commandLine));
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
        const QStringList lines = tc::comPortTable(tc::comPortOrder(tc::listedSerialPorts()),
                                                   QProcessEnvironment::systemEnvironment());
        for (const QString& line : lines)
            out << line << '\n';
        return 0;
    }
    const std::optional<QStringList> lines = tc::listColumn(appFolderFor(commandLine), commandLine.listColumn);
    for (const QString& line : *lines)
        out << line << '\n';
    return 0;
}

// A command to the running copy: its answer goes to the user, its outcome to the exit code.
int sendToRunningCopy(const QString& line)
{
    const tc::CommandReply reply = tc::sendInstanceCommand(tc::commandSocketPath(), line);
    if (reply.status == tc::CommandReply::Status::Done) {
        QTextStream(stdout) << reply.message << '\n';
        return 0;
    }
    QTextStream(stderr) << "tamberclips: " << reply.message << '\n';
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

// The clipboard of this desktop: a Wayland compositor's own when it lets other programs
// manage it, else X11's (through XWayland on a Wayland desktop). `notice` is what the user is
// told of what does not work on this desktop. `keys` types into the window in front: through
// the compositor's virtual keyboard when it offers one, else through XWayland. `waylandBackend`
// tells whether the clipboard is the compositor's.
std::unique_ptr<tc::Clipboard> desktopClipboard(QString& notice, std::unique_ptr<tc::KeySender>& keys,
                                                bool& waylandBackend)
{
    waylandBackend = false;
#if TC_WAYLAND
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    tc::BackendChoice choice = tc::chooseBackend(wayland, wayland ? tc::probeWaylandGlobals() : std::nullopt);
    if (choice.waylandKeys)
        keys = tc::WaylandKeySender::start();
    if (!keys) {
        keys = std::make_unique<tc::X11KeySender>();
        if (choice.waylandKeys)
            choice.notice += QStringLiteral("\nThe desktop refused a virtual keyboard: pasting types Ctrl+V only into "
                                            "X11 programs; in a Wayland program the clip is on the clipboard and you "
                                            "press Ctrl+V yourself.");
    }
    if (choice.wayland) {
        if (std::unique_ptr<tc::WaylandClipboard> clipboard = tc::WaylandClipboard::start()) {
            notice = choice.notice.trimmed();
            waylandBackend = true;
            return clipboard;
        }
        choice = tc::chooseBackend(true, std::nullopt);
    }
    notice = choice.notice.trimmed();
#else
    keys = std::make_unique<tc::X11KeySender>();
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        notice = QStringLiteral("This copy was built without Wayland support: it sees only copies made in X11 "
                                "programs.");
#endif
    return std::make_unique<tc::X11Clipboard>();
}

// What does not work on this desktop, told once and without keeping the user from their work.
void warnAboutDesktop(tc::UserNotice& notice, const QString& text)
{
    notice.warn(QStringLiteral("Tamber Clips on this desktop"), text);
}

// The watch of the activation key: with the Wayland backend, the desktop's global-shortcuts
// portal where it offers one; else a grab on X11 (XWayland's on a Wayland desktop).
std::unique_ptr<tc::KeyboardHook> desktopKeyboardHook(bool waylandBackend, tc::UserNotice& notice)
{
#if TC_WAYLAND
    const std::optional<unsigned> portal = waylandBackend ? tc::PortalKeyboardHook::offeredVersion() : std::nullopt;
    if (tc::chooseActivationKeyWatch(waylandBackend, portal) == tc::ActivationKeyWatch::ShortcutPortal)
        return std::make_unique<tc::PortalKeyboardHook>(
            [&notice](const QString& why) { warnAboutDesktop(notice, why); });
#else
    Q_UNUSED(waylandBackend);
    Q_UNUSED(notice);
#endif
    return std::make_unique<tc::X11KeyboardHook>();
}

// The desktop's windows: on a Wayland desktop that lists its toplevels, those over XWayland's,
// so that the window in front may be a native Wayland one.
std::unique_ptr<tc::WindowSystem> desktopWindows(tc::WindowSystem& x11)
{
#if TC_WAYLAND
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return tc::ToplevelWindowSystem::start(x11);
#else
    Q_UNUSED(x11);
#endif
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // Large clipboard blocks get their own mappings, so freeing one gives its memory back.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // The store holds whatever the user copied: nothing we create is readable by others. The
    // user's own mask goes to the programs started for them.
    const mode_t userUmask = ::umask(077);
    // Our windows stay on XWayland on a Wayland desktop: the X11 window calls need them there.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    std::unique_ptr<QCoreApplication> application;
    if (tc::needsNoWindow(argc, argv))
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tamberclips"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAMBER_VERSION));

    const tc::CommandLine commandLine = tc::parseCommandLine(QCoreApplication::arguments());
    if (!commandLine.error.isEmpty()) {
        QTextStream(stderr) << "tamberclips: " << commandLine.error << "\n\n" << tc::usageText();
        return 2;
    }
    if (!commandLine.instanceCommand.isEmpty())
        return sendToRunningCopy(commandLine.instanceCommand);
    if (commandLine.help || commandLine.version || commandLine.modemPorts || commandLine.autostart
        || !commandLine.listColumn.isEmpty())
        return runWithoutWindow(commandLine);

    tc::X11WindowSystem x11Windows;
    const std::unique_ptr<tc::WindowSystem> waylandWindows = desktopWindows(x11Windows);
    tc::WindowSystem& windows = waylandWindows ? *waylandWindows : x11Windows;
    tc::SystemClock clock;
    QString desktopNotice;
    std::unique_ptr<tc::KeySender> keys;
    bool waylandBackend = false;
    const std::unique_ptr<tc::Clipboard> clipboard = desktopClipboard(desktopNotice, keys, waylandBackend);
    tc::X11Shell shell(userUmask);
    tc::MessageBoxNotice notice;
    const std::unique_ptr<tc::KeyboardHook> hook = desktopKeyboardHook(waylandBackend, notice);
    tc::LocalFolderProbe disks;
    if (!desktopNotice.isEmpty())
        warnAboutDesktop(notice, desktopNotice);
    return tc::runProgram(
        tc::Platform{&windows, &clock, clipboard.get(), &shell, &notice, keys.get(), hook.get(), &disks},
        appFolderFor(commandLine));
}
