/*
 * Tests the Linux shell helpers: desktopEntryProgram, which takes the program from a desktop
 * entry's Exec line, and X11Shell, which finds a type's default program through xdg-mime and
 * starts programs under a given file mask. The default-application test builds its own config and
 * data folders, points the XDG variables at them, and puts the variables back at the end. The mask
 * test sets a strict mask of its own and reads back the mask that a started shell sees.
 */
#include "platform/x11/DesktopEntry.h"
#include "platform/x11/X11Shell.h"

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tc {
namespace {

TEST(DesktopEntryTest, TheProgramIsTheFirstWordOfExec)
{
    // Each case pairs a desktop entry's text with the program expected from it; an empty program
    // means that none is found.
    const struct {
        const char* contents;
        const char* program;
    } cases[] = {
        {"[Desktop Entry]\nName=Web\nExec=firefox-esr %u\n", "firefox-esr"},
        {"[Desktop Entry]\nExec = \"/opt/My App/run\" --new %U\n", "/opt/My App/run"},
        {"[Desktop Entry]\nExec=\"/opt/a\\\"b\" %f\n", "/opt/a\"b"},
        {"[Desktop Entry]\nExecutable=no\nTryExec=x\n", ""},
        {"[Desktop Action new]\nExec=other\n[Desktop Entry]\nExec=main %u\n", "main"},
        {"[Desktop Entry]\nExec=\"unclosed\n", ""},
        {"", ""},
    };
    // Only the key named exactly Exec counts, since Executable and TryExec give nothing. Spaces
    // around the equals sign are allowed. A quoted program keeps its spaces and its escaped quote.
    // An Exec under a Desktop Action group is passed over for the one under Desktop Entry. An
    // unclosed quote yields nothing.
    for (const auto& c : cases)
        EXPECT_EQ(desktopEntryProgram(c.contents), QString::fromUtf8(c.program)) << c.contents;
}

// The freedesktop tools read the defaults from the user's folders, which the test points
// at a folder of its own.
TEST(X11ShellTest, FindsTheDefaultApplicationOfATypeThroughXdgMime)
{
    QTemporaryDir home;
    // Saved so that the loop at the end can put them back.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    // mkpath creates the folders, because QFile will not create a missing parent.
    QDir().mkpath(home.path() + "/config");
    QDir().mkpath(home.path() + "/data/applications");
    QFile list(home.path() + "/config/mimeapps.list");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\nx-scheme-handler/tctest=tc-test-viewer.desktop\n");
    list.close();
    QFile entry(home.path() + "/data/applications/tc-test-viewer.desktop");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // xdg-mime passes over an entry whose program does not exist.
    const QString viewer = home.path() + "/bin/view";
    QDir().mkpath(home.path() + "/bin");
    QFile program(viewer);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // Owner read and execute only, so the program that Exec names exists and can run.
    program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // The Exec path is absolute, and the expected answer is that path without the %u field code.
    entry.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + viewer.toUtf8() + " %u\n");
    entry.close();

    X11Shell shell(022);
    EXPECT_EQ(shell.programForMimeType("x-scheme-handler/tctest"), viewer);
    // A type with no default application gives no result.
    EXPECT_FALSE(shell.programForMimeType("x-scheme-handler/tcnothing"));

    // A variable that was empty or unset before is removed; otherwise its old value is set again.
    for (const auto& [name, value] : {std::pair{"XDG_CONFIG_HOME", oldConfig}, std::pair{"XDG_DATA_HOME", oldData}}) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

// The program keeps its store private with a strict mask; what the user starts through it
// (a browser saving downloads, an editor) creates files as the user's own mask says.
TEST(X11ShellTest, StartedProgramsGetTheUsersMaskBack)
{
    QTemporaryDir dir;
    // The process mask becomes 077, and the previous mask is kept so it can be restored below.
    const mode_t before = ::umask(077);
    // The shell is given 023, the mask that started programs should get in place of the process's
    // 077.
    X11Shell shell(023);
    const QString out = dir.filePath("mask");
    // The child writes its mask to a .part file and then renames it, so the file appears only when
    // complete and the poll below never reads it half written.
    ASSERT_TRUE(shell.startProgram("/bin/sh", {"-c", "umask > " + out + ".part && mv " + out + ".part " + out}, dir.path()));
    // Restoring the mask returns the mask in force, which must still be 077, so starting the
    // program left the test's own mask alone.
    EXPECT_EQ(::umask(before), 077u) << "our own mask stays";
    // The program runs on its own, so the test polls every 20 ms, for up to ten seconds, until the
    // file appears.
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(out) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The shell's umask prints four octal digits, so 023 reads back as 0023.
    EXPECT_EQ(file.readAll().trimmed(), "0023");
}

} // namespace
} // namespace tc
