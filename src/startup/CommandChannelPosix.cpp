#include "startup/CommandChannel.h"

#include "startup/CommandServer.h"
#include "startup/PrivateEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tc {
namespace {

constexpr mode_t kSocketMode = 0600;
constexpr mode_t kFolderMode = 0700;

// Where the socket's folder is ours to make (under /tmp), someone else may have made it first:
// both ends check that it is the user's own. The runtime folder is the desktop's, private
// already.
bool folderIsOursToMake(const QString& folder)
{
    return folder.startsWith(QLatin1String("/tmp/"));
}

// A folder for the socket that only this user can enter: made when missing, refused when it
// belongs to someone else or others may enter it.
bool preparePrivateFolder(const QString& folder, QString& error)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), kFolderMode) != 0 && errno != EEXIST) {
        error = QStringLiteral("%1 could not be made.").arg(folder);
        return false;
    }
    const PrivateEntry entry = checkPrivateFolder(folder);
    if (entry.state != PrivateEntry::State::Ours) {
        error = QStringLiteral("%1 is not a private folder of this user: it %2.")
                    .arg(folder, entry.state == PrivateEntry::State::Missing ? QStringLiteral("is gone") : entry.why);
        return false;
    }
    return true;
}

QString socketFileName()
{
    QString display = QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY"));
    for (QChar& c : display) {
        if (!c.isLetterOrNumber() && c != '.')
            c = '_';
    }
    return display.isEmpty() ? QStringLiteral("tamberclips.sock") : QStringLiteral("tamberclips-%1.sock").arg(display);
}

// The user the process at the other end of the connected local socket `fd` runs as.
std::optional<uid_t> peerUid(int fd)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer)
        return std::nullopt;
    return peer.uid;
}

} // namespace

QString commandSocketPath()
{
    const QString runtime = QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString folder = runtime.startsWith('/') && QDir(runtime).exists()
                               ? runtime
                               : QStringLiteral("/tmp/tamberclips-%1").arg(::geteuid());
    return QDir::cleanPath(folder + '/' + socketFileName());
}

bool peerIsThisUser(qintptr descriptor)
{
    return peerUid(int(descriptor)) == ::geteuid();
}

bool prepareListenPlace(const QString& path, QString& error)
{
    const QString folder = QFileInfo(path).absolutePath();
    return !folderIsOursToMake(folder) || preparePrivateFolder(folder, error);
}

bool makeListenerPrivate(const QString& path, QString& error)
{
    // Qt leaves the owner's execute bit; the socket needs reading and writing alone.
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::chmod(name.constData(), kSocketMode) != 0 || ::lstat(name.constData(), &info) != 0
        || (info.st_mode & 0777) != kSocketMode || info.st_uid != ::geteuid()) {
        error = QStringLiteral("The socket %1 could not be made private.").arg(path);
        return false;
    }
    return true;
}

void dropConnection(qintptr descriptor)
{
    ::close(int(descriptor));
}

// Why the socket at `path` is not the user's own, or nothing when it is (or is missing, which
// says nothing is running).
std::optional<QString> untrustedPlace(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (folderIsOursToMake(folder)) {
        const PrivateEntry entry = checkPrivateFolder(folder);
        if (entry.state == PrivateEntry::State::NotOurs)
            return QStringLiteral("its folder %1 %2").arg(folder, entry.why);
    }
    const PrivateEntry entry = checkPrivateSocket(path);
    if (entry.state == PrivateEntry::State::NotOurs)
        return QStringLiteral("it %1").arg(entry.why);
    return std::nullopt;
}

std::optional<QString> foreignServer(qintptr descriptor)
{
    const std::optional<uid_t> peer = peerUid(int(descriptor));
    if (peer == ::geteuid())
        return std::nullopt;
    return peer ? QStringLiteral("it is served by another user's process (uid %1)").arg(*peer)
                : QStringLiteral("the process serving it could not be identified");
}

} // namespace tc
