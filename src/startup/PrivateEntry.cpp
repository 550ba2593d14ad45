/*
 * Checks a path with lstat against the rules of PrivateEntry. It gives Missing only when the entry
 * does not exist, and otherwise Ours or NotOurs with a phrase that reads on from the path. The
 * folder and socket checks differ only in file type and wording.
 */
#include "startup/PrivateEntry.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tc {
namespace {

PrivateEntry notOurs(const QString& why)
{
    return {PrivateEntry::State::NotOurs, why};
}

// lstat, so that a symbolic link is judged itself and not what it points to.
PrivateEntry checkEntry(const QString& path, mode_t type, const char* typeName, const char* others)
{
    struct stat info {};
    // Any failure other than ENOENT, such as no access to a parent folder, is NotOurs with the
    // system's message, not Missing.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno == ENOENT)
            return {PrivateEntry::State::Missing, QString()};
        return notOurs(QStringLiteral("cannot be checked (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    // Checked before the type, so a link gets its own reason rather than "is not a folder".
    if (S_ISLNK(info.st_mode))
        return notOurs(QStringLiteral("is a symbolic link"));
    if ((info.st_mode & S_IFMT) != type)
        return notOurs(QStringLiteral("is not a %1").arg(QLatin1String(typeName)));
    if (info.st_uid != ::geteuid())
        return notOurs(QStringLiteral("belongs to another user (uid %1)").arg(info.st_uid));
    // Any group or other permission bit fails; the mode is shown as four octal digits, so a folder
    // of mode 0755 reads "(mode 0755)".
    if ((info.st_mode & 0077) != 0)
        return notOurs(QStringLiteral("%1 (mode %2)")
                           .arg(QLatin1String(others))
                           .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return {PrivateEntry::State::Ours, QString()};
}

} // namespace

PrivateEntry checkPrivateFolder(const QString& path)
{
    return checkEntry(path, S_IFDIR, "folder", "may be entered by other users");
}

PrivateEntry checkPrivateSocket(const QString& path)
{
    return checkEntry(path, S_IFSOCK, "socket", "may be used by other users");
}

} // namespace tc
