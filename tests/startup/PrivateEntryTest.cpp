/*
 * Checks how checkPrivateFolder and checkPrivateSocket classify a path: as Ours, as Missing, or as
 * NotOurs with a reason. A table of cases builds one entry at the same name in a fresh temporary
 * folder, sometimes through a second target entry. The test then compares the state and looks for
 * the expected text inside the reason. Cases that hand an entry to another user run only as root.
 */
#include "startup/PrivateEntry.h"

#include "support/TempFolder.h"

#include <cstring>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tc {
namespace {

// The uid and gid that the root-only cases give entries to; they differ from root's 0, so the
// entry belongs to someone else.
constexpr uid_t kNobody = 65534;

// A socket file at `path`, as a server leaves it, with `mode`.
bool makeSocket(const QString& path, mode_t mode)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // Binding creates the socket file, and closing the descriptor leaves that file on disk, like a
    // server that has exited.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    // The file's mode after bind depends on the umask, so chmod sets the exact mode under test,
    // for example 0666.
    return bound && ::chmod(name.constData(), mode) == 0;
}

bool makeFolder(const QString& path, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    // mkdir masks its mode with the umask, so without the chmod a requested 0777 would not stay
    // 0777.
    return ::mkdir(name.constData(), mode) == 0 && ::chmod(name.constData(), mode) == 0;
}

bool giveToNobody(const QString& path)
{
    // lchown changes the entry itself and does not follow a link; giving a file away needs root,
    // which is why these cases are marked needsRoot.
    return ::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
}

TEST(PrivateEntry, OnlyTheUsersOwnFolderOrSocketThatNobodyElseMayUseIsTaken)
{
    using State = PrivateEntry::State;
    enum class Kind { Folder, Socket };
    struct Case {
        const char* name;
        Kind kind;
        // make returns false when it cannot build the entry, and the assert then reports errno.
        std::function<bool(const QString& path, const QString& target)> make; // `target`: an entry of ours
        State state;
        QString why;
        // Marks cases that are skipped unless the effective uid is 0.
        bool needsRoot = false;
    };
    const Case cases[] = {
        {"own folder", Kind::Folder, [](const QString& p, const QString&) { return makeFolder(p, 0700); }, State::Ours,
         ""},
        {"own socket", Kind::Socket, [](const QString& p, const QString&) { return makeSocket(p, 0600); },
         State::Ours, ""},
        {"no folder", Kind::Folder, [](const QString&, const QString&) { return true; }, State::Missing, ""},
        {"no socket", Kind::Socket, [](const QString&, const QString&) { return true; }, State::Missing, ""},
        {"folder anyone may enter", Kind::Folder, [](const QString& p, const QString&) { return makeFolder(p, 0777); },
         State::NotOurs, "may be entered by other users (mode 0777)"},
        {"folder the group may enter", Kind::Folder,
         [](const QString& p, const QString&) { return makeFolder(p, 0710); }, State::NotOurs, "(mode 0710)"},
        {"socket anyone may use", Kind::Socket, [](const QString& p, const QString&) { return makeSocket(p, 0666); },
         State::NotOurs, "may be used by other users (mode 0666)"},
        {"link to a folder of ours", Kind::Folder,
         [](const QString& p, const QString& t) {
             // The target is a proper private folder of ours, so only the link itself can turn the
             // result into NotOurs.
             return makeFolder(t, 0700) && QFile::link(t, p);
         },
         State::NotOurs, "is a symbolic link"},
        {"link to a socket of ours", Kind::Socket,
         [](const QString& p, const QString& t) { return makeSocket(t, 0600) && QFile::link(t, p); },
         State::NotOurs, "is a symbolic link"},
        {"file for a folder", Kind::Folder,
         [](const QString& p, const QString&) {
             QFile f(p);
             // Opening for writing creates an empty regular file where a folder is expected.
             return f.open(QIODevice::WriteOnly);
         },
         State::NotOurs, "is not a folder"},
        {"folder for a socket", Kind::Socket, [](const QString& p, const QString&) { return makeFolder(p, 0700); },
         State::NotOurs, "is not a socket"},
        {"another user's folder", Kind::Folder,
         [](const QString& p, const QString&) { return makeFolder(p, 0700) && giveToNobody(p); }, State::NotOurs,
         "belongs to another user (uid 65534)", true},
        {"another user's socket", Kind::Socket,
         [](const QString& p, const QString&) { return makeSocket(p, 0600) && giveToNobody(p); }, State::NotOurs,
         "belongs to another user (uid 65534)", true},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && ::geteuid() != 0) {
            std::cout << "[  SKIPPED ] " << c.name << ": only root can give a file to another user\n";
            continue;
        }
        test::TempFolder folder;
        const QString path = folder.file("entry");
        ASSERT_TRUE(c.make(path, folder.file("target"))) << c.name << ": " << std::strerror(errno);
        // The case's kind picks the checker, so the same path can be judged as a folder or as a
        // socket.
        const PrivateEntry entry = c.kind == Kind::Folder ? checkPrivateFolder(path) : checkPrivateSocket(path);
        EXPECT_EQ(entry.state, c.state) << c.name;
        // An empty why means no reason may be given; otherwise a substring match is enough, so
        // "(mode 0710)" matches a longer message.
        EXPECT_TRUE(c.why.isEmpty() ? entry.why.isEmpty() : entry.why.contains(c.why))
            << c.name << ": " << entry.why.toStdString();
    }
}

} // namespace
} // namespace tc
