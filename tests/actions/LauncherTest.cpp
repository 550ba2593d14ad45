#include "LaunchedCommand.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace tc {
namespace {

TEST(LauncherTest, ANewCommandReplacesALongerOneWhole)
{
    test::AppFixture f;
    f.folder.write("lnch.dat", "an old and much longer command line");
    QFile(f.folder.file("lnch.dat")).setPermissions(QFile::ReadOwner);
    EXPECT_TRUE(handToLauncher(*f.app.platform.shell, f.app.folders, commandLineOf("ls", {"a b"})));
    EXPECT_EQ(f.folder.read("lnch.dat"), "ls \"a b\"");
    ASSERT_EQ(f.shell.starts.size(), 1);
    EXPECT_EQ(f.shell.starts[0].workingFolder, f.app.folders.app);

    EXPECT_FALSE(handToLauncher(*f.app.platform.shell, f.app.folders, commandLineOf("odd\"program")));
    EXPECT_EQ(f.shell.starts.size(), 1);
}

#ifndef _WIN32 // touch, and a name with double quotes, which Windows allows nowhere
TEST(LauncherTest, TheLauncherRunsTheCommandWithoutAShellAndRemovesIt)
{
    test::AppFixture f;
    // Text that a shell would expand or split must arrive as the one file name it is.
    const QString created = f.folder.file("a $(file) with `blanks`; \"quoted\"");
    f.folder.write("lnch.dat", commandLineOf(QStringLiteral("touch"), {created}));

    QProcess launcher;
    launcher.setWorkingDirectory(f.folder.path());
    launcher.start(QStringLiteral(LNCH_PATH), {});
    ASSERT_TRUE(launcher.waitForFinished(5000));
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(created));
    EXPECT_FALSE(f.folder.exists("lnch.dat"));

    launcher.start(QStringLiteral(LNCH_PATH), {f.folder.file("lnch.dat")});
    ASSERT_TRUE(launcher.waitForFinished(5000));
    EXPECT_NE(launcher.exitCode(), 0); // nothing to run
}
#else
// The launcher hands the line to Windows as it is: a second launcher started by the first gets
// a name with blanks, quotes around it and characters beyond the code page whole, reads the
// file it names and removes it.
TEST(LauncherTest, TheLauncherStartsTheProgramWithItsArgumentsWhole)
{
    test::AppFixture f;
    const QString named = f.folder.file(QString::fromUtf8("a «file» with blanks.dat"));
    f.folder.write(QString::fromUtf8("a «file» with blanks.dat"), "no-such-program");
    f.folder.write("lnch.dat", commandLineOf(QStringLiteral(LNCH_PATH), {named}));

    QProcess launcher;
    launcher.setWorkingDirectory(f.folder.path());
    launcher.start(QStringLiteral(LNCH_PATH), {});
    ASSERT_TRUE(launcher.waitForFinished(5000));
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    EXPECT_FALSE(f.folder.exists("lnch.dat"));
    QElapsedTimer clock;
    clock.start();
    while (QFile::exists(named) && clock.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_FALSE(QFile::exists(named)) << "the second launcher read its file";

    launcher.start(QStringLiteral(LNCH_PATH), {f.folder.file("lnch.dat")});
    ASSERT_TRUE(launcher.waitForFinished(5000));
    EXPECT_NE(launcher.exitCode(), 0); // nothing to run
}
#endif

TEST(LauncherTest, TheLauncherBesideTheProgramWinsOverTheInstalledOne)
{
    test::TempFolder root;
    const QString bin = root.file("bin");
    QDir().mkpath(bin);
    // Nowhere: the place beside the program, which a failure then names.
    EXPECT_EQ(launcherProgramIn(bin), root.file("bin/lnch"));

    root.write("lib/tamberclips/lnch", "installed");
    EXPECT_EQ(launcherProgramIn(bin), root.file("lib/tamberclips/lnch"));

    root.write("bin/lnch", "beside");
    EXPECT_EQ(launcherProgramIn(bin), root.file("bin/lnch"));
}

} // namespace
} // namespace tc
