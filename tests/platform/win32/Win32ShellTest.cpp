#include "platform/win32/Win32CommandLine.h"
#include "platform/win32/Win32Shell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

namespace tc {
namespace {

// The words Windows splits a command line into, with the same call every program's runtime
// follows.
QStringList splitBack(const QString& line)
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(reinterpret_cast<LPCWSTR>(line.utf16()), &count);
    if (!words)
        return {QStringLiteral("<CommandLineToArgvW failed>")};
    QStringList result;
    for (int i = 0; i < count; ++i)
        result.append(QString::fromWCharArray(words[i]));
    LocalFree(words);
    return result;
}

const QStringList& hostileArguments()
{
    static const QStringList arguments = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("plain"),
        QStringLiteral("two words"),
        QStringLiteral("tab\there"),
        QStringLiteral("\""),
        QStringLiteral("\"\""),
        QStringLiteral("say \"hi\""),
        QStringLiteral("C:\\Program Files\\"),
        QStringLiteral("trailing\\"),
        QStringLiteral("trailing\\\\"),
        QStringLiteral("\\\\server\\share\\a b"),
        QStringLiteral("back\\\"quote"),
        QStringLiteral("back\\\\\"quotes\\"),
        QStringLiteral("\\"),
        QStringLiteral("no\\quote\\here"),
        QStringLiteral("line\nfeed"),
        QStringLiteral("%PATH% ^& | < > ( ) !x!"),
        QStringLiteral("--flag=\"a b\""),
        QString::fromUtf8("Grüße €uro 日本 \xF0\x9F\x98\x80"),
        QStringLiteral("  leading and trailing  "),
    };
    return arguments;
}

TEST(Win32CommandLineTest, CommandLineToArgvWGivesEveryArgumentBackUnchanged)
{
    const QString program = QStringLiteral("C:\\Program Files\\Some App\\app.exe");
    for (const QString& argument : hostileArguments())
        EXPECT_EQ(splitBack(win32CommandLine(program, {argument})), QStringList({program, argument}))
            << win32CommandLine(program, {argument}).toStdString();
    // All at once: no argument's quoting runs into the next one.
    EXPECT_EQ(splitBack(win32CommandLine(program, hostileArguments())), QStringList{program} + hostileArguments());
}

TEST(Win32CommandLineTest, TheProgramIsOneWordOrNothing)
{
    for (const QString& program : {QStringLiteral("notepad"), QStringLiteral("C:\\a b\\trailing\\"),
                                   QString::fromUtf8("C:\\Ünï\\x y.exe")})
        EXPECT_EQ(splitBack(win32CommandLine(program, {QStringLiteral("x")})), QStringList({program, QStringLiteral("x")}));
    EXPECT_TRUE(win32CommandLine(QString(), {QStringLiteral("x")}).isEmpty());
    EXPECT_TRUE(win32CommandLine(QStringLiteral("a\"b"), {}).isEmpty());
}

TEST(Win32ShellTest, AssociationClassesOfATypeAreItsSchemeFolderOrExtensions)
{
    EXPECT_EQ(associationClasses(QStringLiteral("x-scheme-handler/mailto"), {}), QStringList{QStringLiteral("mailto")});
    EXPECT_EQ(associationClasses(QStringLiteral("inode/directory"), {}), QStringList{QStringLiteral("Folder")});
    // What the registry says comes first, each class once.
    const QStringList html = associationClasses(QStringLiteral("text/html"), QStringLiteral(".htm"));
    ASSERT_FALSE(html.isEmpty());
    EXPECT_EQ(html.front(), QStringLiteral(".htm"));
    EXPECT_TRUE(html.contains(QStringLiteral(".html")));
    EXPECT_EQ(html.count(QStringLiteral(".htm")), 1);
    EXPECT_TRUE(associationClasses(QStringLiteral("application/x-no-such-type"), {}).isEmpty());
}

// A key of the classes root the test creates and deletes again, whole. Windows reads a
// user's own classes there too (Software\\Classes of the user's hive), but Wine 8 reads the
// machine's alone, so the test writes the machine's, which Wine lets every user do.
class ClassKey {
public:
    explicit ClassKey(QString path) : path_(std::move(path)) {}
    ~ClassKey() { RegDeleteTreeW(HKEY_CLASSES_ROOT, path_.toStdWString().c_str()); }
    ClassKey(const ClassKey&) = delete;
    ClassKey& operator=(const ClassKey&) = delete;

    bool set(const QString& subkey, const QString& name, const QString& value) const
    {
        const std::wstring key = (subkey.isEmpty() ? path_ : path_ + u'\\' + subkey).toStdWString();
        const std::wstring text = value.toStdWString();
        return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name.isEmpty() ? nullptr : name.toStdWString().c_str(),
                               REG_SZ, text.c_str(), DWORD((text.size() + 1) * sizeof(wchar_t)))
            == ERROR_SUCCESS;
    }

private:
    QString path_;
};

TEST(Win32ShellTest, TheProgramOfATypeIsTheExecutableOfItsAssociation)
{
    // Any existing program serves as the viewer: it is only named, never started.
    const QString viewer = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    const QString command = u'"' + viewer + QStringLiteral("\" --view \"%1\"");
    const ClassKey extension(QStringLiteral(".tcview"));
    const ClassKey progId(QStringLiteral("TamberClipsTest.View"));
    const ClassKey mimeEntry(QStringLiteral("MIME\\Database\\Content Type\\application/x-tamberclips-test"));
    const ClassKey scheme(QStringLiteral("tamberclips-test"));
    ASSERT_TRUE(extension.set({}, {}, QStringLiteral("TamberClipsTest.View")));
    ASSERT_TRUE(progId.set(QStringLiteral("shell\\open\\command"), {}, command));
    ASSERT_TRUE(mimeEntry.set({}, QStringLiteral("Extension"), QStringLiteral(".tcview")));
    ASSERT_TRUE(scheme.set({}, QStringLiteral("URL Protocol"), {}));
    ASSERT_TRUE(scheme.set(QStringLiteral("shell\\open\\command"), {}, command));

    Win32Shell shell;
    EXPECT_EQ(shell.programForMimeType(QStringLiteral("application/x-tamberclips-test")), viewer);
    EXPECT_EQ(shell.programForMimeType(QStringLiteral("x-scheme-handler/tamberclips-test")), viewer);
    EXPECT_EQ(shell.programForMimeType(QStringLiteral("application/x-no-such-type")), std::nullopt);
    EXPECT_EQ(shell.programForMimeType(QStringLiteral("x-scheme-handler/tamberclips-none")), std::nullopt);
}

constexpr wchar_t kArgumentsFileVariable[] = L"TC_TEST_WRITE_ARGUMENTS_TO";

// The test program started by the shell: writes the words of its command line and its
// folder, one per line, UTF-8.
int writeOwnArguments(const QString& file)
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList lines{QDir::currentPath()};
    for (int i = 1; i < count; ++i)
        lines.append(QString::fromWCharArray(words[i]).replace(u'\n', QStringLiteral("<LF>")));
    LocalFree(words);
    QFile out(file + QStringLiteral(".part"));
    if (!out.open(QIODevice::WriteOnly) || out.write(lines.join(u'\n').toUtf8()) < 0)
        return 1;
    out.close();
    return out.rename(file) ? 0 : 1;
}

// A folder with a blank and a letter beyond ASCII, where the test program started writes what
// it got.
class StartedProgram : public ::testing::Test {
protected:
    QTemporaryDir folder{QDir::tempPath() + QString::fromUtf8("/tc shell \u00fc XXXXXX")};
    const QString report = folder.filePath(QStringLiteral("arguments.txt"));

    // Starts the test program through `start` and returns its folder and arguments, one per
    // line, or why not.
    QStringList startedWith(const std::function<bool()>& start)
    {
        // Set wide: the C runtime's narrow form would pass the path in the ANSI code page.
        SetEnvironmentVariableW(kArgumentsFileVariable, reinterpret_cast<LPCWSTR>(report.utf16()));
        const bool started = start();
        SetEnvironmentVariableW(kArgumentsFileVariable, nullptr);
        if (!started)
            return {QStringLiteral("<not started>")};
        const QDeadlineTimer deadline(20000);
        while (!QFile::exists(report) && !deadline.hasExpired())
            QThread::msleep(50);
        QFile written(report);
        if (!written.open(QIODevice::ReadOnly))
            return {QStringLiteral("<nothing written>")};
        QStringList lines = QString::fromUtf8(written.readAll()).split(u'\n');
        lines[0] = QDir::toNativeSeparators(lines[0]);
        return lines;
    }

    QStringList expected() const
    {
        QStringList lines{QDir::toNativeSeparators(folder.path())};
        for (const QString& argument : hostileArguments())
            lines.append(QString(argument).replace(u'\n', QStringLiteral("<LF>")));
        return lines;
    }
};

TEST_F(StartedProgram, StartsAProgramWithExactlyItsArgumentsInTheFolderGiven)
{
    ASSERT_TRUE(folder.isValid());
    Win32Shell shell;
    EXPECT_EQ(startedWith([&] {
                  return shell.startProgram(QCoreApplication::applicationFilePath(), hostileArguments(), folder.path());
              }),
              expected());
}

// The way the program starts every other program: a command line in the launcher's file.
TEST_F(StartedProgram, TheLauncherStartsTheCommandLineOfItsFile)
{
    ASSERT_TRUE(folder.isValid());
    QFile command(folder.filePath(QStringLiteral("lnch.dat")));
    ASSERT_TRUE(command.open(QIODevice::WriteOnly));
    command.write(win32CommandLine(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()), hostileArguments())
                      .toUtf8());
    command.close();
    Win32Shell shell;
    EXPECT_EQ(startedWith([&] {
                  return shell.startProgram(QStringLiteral(LNCH_PATH), {command.fileName()}, folder.path());
              }),
              expected());
    EXPECT_FALSE(command.exists());
}

TEST(Win32ShellTest, AProgramThatIsNotThereIsNotStarted)
{
    Win32Shell shell;
    EXPECT_FALSE(shell.startProgram(QStringLiteral("C:\\no such folder\\nothing.exe"), {}, {}));
    EXPECT_FALSE(shell.startProgram(QStringLiteral("tc-no-such-program-anywhere"), {}, {}));
    EXPECT_FALSE(shell.startProgram(QStringLiteral("a\"b"), {}, {}));
}

} // namespace
} // namespace tc

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const QString file = qEnvironmentVariable("TC_TEST_WRITE_ARGUMENTS_TO"); !file.isEmpty())
        return tc::writeOwnArguments(file);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
