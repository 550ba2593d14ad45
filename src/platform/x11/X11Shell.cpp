#include "platform/x11/X11Shell.h"

#include "platform/x11/DesktopEntry.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <X11/Xlib.h>
#include <sys/stat.h>

namespace tc {
namespace {

constexpr int kQueryTimeoutMs = 2000; // xdg-mime is a script; a stuck one must not hang us
constexpr qint64 kDesktopEntryLimit = 1 << 20;

// The desktop file id xdg-mime names as the default application of the type.
QString defaultApplication(const QString& mimeType)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished(kQueryTimeoutMs);
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    // Several ids may be listed, separated by ';'; the first is the default.
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed().section(';', 0, 0);
}

} // namespace

void X11Shell::playAsteriskSound()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return;
    XBell(x11->display(), 0);
    XFlush(x11->display());
}

std::optional<QString> X11Shell::programForMimeType(const QString& mimeType)
{
    const QString id = defaultApplication(mimeType);
    if (id.isEmpty() || id.contains('/'))
        return std::nullopt;
    QFile entry(QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id));
    if (entry.fileName().isEmpty() || !entry.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString program = desktopEntryProgram(entry.read(kDesktopEntryLimit));
    if (program.isEmpty())
        return std::nullopt;
    return program;
}

bool X11Shell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    // The child takes the mask it is forked with; the behaviour runs on this one thread, so no
    // file of ours is created while the user's mask stands.
    const mode_t ours = ::umask(programUmask_);
    const bool started = QProcess::startDetached(program, arguments, workingFolder);
    ::umask(ours);
    return started;
}

} // namespace tc
