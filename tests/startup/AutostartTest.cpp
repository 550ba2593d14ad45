/*
 * Tests the desktop-session autostart entry on XDG systems. They cover where the .desktop file
 * goes for a given environment and what setAutostart writes or removes. They also cover how
 * autostartEnabled reads an entry the desktop switched off, how paths are quoted on the Exec line,
 * and that failures are told with the entry's path. The remaining tests parse the --autostart
 * switch and drive the tray menu's checkable action. The tray tests set XDG_CONFIG_HOME through
 * ConfigHome before the app fixture and the tray exist, because the tray reads the environment
 * when it is made.
 */
#include "startup/Autostart.h"

#include "core/App.h"
#include "window/KeyboardActivation.h"
#include "startup/ProgramCommandLine.h"
#include "startup/TrayIcon.h"
#include "support/AppFixture.h"
#include "views/mainwindow/EditWindow.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <gtest/gtest.h>

namespace tc {
namespace {

// A default QProcessEnvironment is empty, so only the named variables are present and the test
// machine's own HOME or XDG_CONFIG_HOME cannot leak in.
QProcessEnvironment environment(std::initializer_list<std::pair<QString, QString>> variables)
{
    QProcessEnvironment result;
    for (const auto& [name, value] : variables)
        result.insert(name, value);
    return result;
}

TEST(Autostart, TheEntryIsInTheConfigFolderThatTheEnvironmentNames)
{
    struct Case {
        QProcessEnvironment environment;
        QString expected;
    };
    // An absolute XDG_CONFIG_HOME wins, and its trailing slash does not double ("/cfg/" gives
    // "/cfg/autostart/…"). An empty one falls back to HOME/.config.
    const Case cases[] = {
        {environment({{"HOME", "/home/ann"}}), "/home/ann/.config/autostart/tamberclips.desktop"},
        {environment({{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg/"}}), "/cfg/autostart/tamberclips.desktop"},
        // A relative folder is not a valid XDG setting: ignored.
        {environment({{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "cfg"}}),
         "/home/ann/.config/autostart/tamberclips.desktop"},
        {environment({{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", ""}}),
         "/home/ann/.config/autostart/tamberclips.desktop"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(autostartEntryPath(c.environment), c.expected);
}

TEST(Autostart, SwitchingOnWritesAnEntryThatStartsUsAndOffRemovesIt)
{
    test::TempFolder home;
    const QString entry = home.file(".config/autostart/tamberclips.desktop");
    // The entry path lies in a fresh temporary folder, so nothing exists there yet.
    EXPECT_FALSE(autostartEnabled(entry)); // off by default

    // An empty string means success; a failure returns a message instead (see the failure test
    // below).
    EXPECT_EQ(setAutostart(entry, true, "/usr/bin/tamberclips", "/home/ann/clips"), QString());
    EXPECT_TRUE(autostartEnabled(entry));
    const QByteArray text = home.read(".config/autostart/tamberclips.desktop");
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\n")) << text.constData();
    // Neither path has a blank, so both appear unquoted after the program and --app-folder.
    EXPECT_TRUE(text.contains("\nExec=/usr/bin/tamberclips --app-folder /home/ann/clips\n")) << text.constData();

    EXPECT_EQ(setAutostart(entry, false, "/usr/bin/tamberclips", "/home/ann/clips"), QString());
    EXPECT_FALSE(home.exists(".config/autostart/tamberclips.desktop"));
    // Removing an entry that is already gone still returns an empty string.
    EXPECT_EQ(setAutostart(entry, false, "/usr/bin/tamberclips", "/home/ann/clips"), QString()); // nothing to remove
}

TEST(Autostart, AnEntryThatTheDesktopSwitchedOffIsOffAndSwitchingOnAgainRewritesIt)
{
    test::TempFolder home;
    const QString entry = home.file("tamberclips.desktop");
    // Each key marks the entry as off, the second one even with blanks around it. Switching on
    // must then leave an entry that reads as on again.
    for (const QByteArray off : {"Hidden=true", "  X-GNOME-Autostart-enabled=false  "}) {
        home.write("tamberclips.desktop", "[Desktop Entry]\nExec=tamberclips\n" + off + '\n');
        EXPECT_FALSE(autostartEnabled(entry)) << off.constData();
        EXPECT_EQ(setAutostart(entry, true, "/usr/bin/tamberclips", "/home/ann/clips"), QString());
        EXPECT_TRUE(autostartEnabled(entry)) << off.constData();
    }
}

TEST(Autostart, ThePathsAreQuotedAndEscapedForTheExecLine)
{
    struct Case {
        QString program, appFolder;
        QByteArray line;
    };
    // Escaping works in two steps, shown in file text rather than C++ literals. "$x" inside quotes
    // first becomes \$x, and the string value then doubles the backslash to \\$x. "a\b" becomes
    // a\\\\b, and "50%" becomes 50%%. A single quote is left as it is.
    const Case cases[] = {
        {"/usr/bin/tamberclips", "/home/ann/clips", "Exec=/usr/bin/tamberclips --app-folder /home/ann/clips\n"},
        {"/home/ann/my apps/tamberclips", "/home/ann/my clips",
         "Exec=\"/home/ann/my apps/tamberclips\" --app-folder \"/home/ann/my clips\"\n"},
        // Inside quotes $ ` " \ take a backslash, which the string value doubles again;
        // a per cent sign would be a field code.
        {"/opt/$x/50%/tamberclips", "/c", "Exec=\"/opt/\\\\$x/50%%/tamberclips\" --app-folder /c\n"},
        {"/opt/a\\b/tamberclips", "/c", "Exec=\"/opt/a\\\\\\\\b/tamberclips\" --app-folder /c\n"},
        {"/opt/it's/tamberclips", "/c", "Exec=\"/opt/it's/tamberclips\" --app-folder /c\n"},
    };
    for (const Case& c : cases) {
        // Prefixing '\n' and keeping the expected line's trailing '\n' matches the whole Exec
        // line, not a fragment of it.
        const QByteArray entry = autostartEntry(c.program, c.appFolder);
        EXPECT_TRUE(entry.contains('\n' + c.line)) << entry.constData();
    }
    // A folder given relative to where the switch was typed is kept as the folder it meant.
    EXPECT_TRUE(autostartEntry("/usr/bin/tamberclips", "clips")
                    .contains(" --app-folder " + QDir::current().filePath("clips").toUtf8() + '\n'));
}

TEST(Autostart, AFailureToWriteOrRemoveIsToldWithTheEntrysPath)
{
    test::TempFolder home;
    // A file where the autostart folder should be, and a folder where the entry should be:
    // neither can be helped, not even by the superuser.
    home.write("autostart", "not a folder");
    const QString blocked = home.file("autostart/tamberclips.desktop");
    // The entry's folder cannot be made under a plain file, so switching on fails with a message
    // naming the entry path.
    EXPECT_TRUE(setAutostart(blocked, true, "/usr/bin/tamberclips", "/home/ann/clips").contains(blocked));

    // A folder at the entry path cannot be removed as the entry, so switching off fails and names
    // it too.
    home.write("other/tamberclips.desktop/inside", "x");
    const QString folder = home.file("other/tamberclips.desktop");
    EXPECT_TRUE(setAutostart(folder, false, "/usr/bin/tamberclips", "/home/ann/clips").contains(folder));
}

TEST(Autostart, TheSwitchTakesOnOrOff)
{
    struct Case {
        QStringList arguments;
        std::optional<bool> autostart;
        bool error;
    };
    // Only "on" and "off" are accepted. Any other word, or no word at all, sets an error and
    // leaves autostart empty.
    const Case cases[] = {
        {{"tamberclips", "--autostart", "on"}, true, false},
        {{"tamberclips", "--autostart", "off"}, false, false},
        {{"tamberclips", "--autostart", "yes"}, std::nullopt, true},
        {{"tamberclips", "--autostart"}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.autostart, c.autostart) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(!parsed.error.isEmpty(), c.error) << c.arguments.join(' ').toStdString();
    }
}

// A config folder of its own for this test, named by XDG_CONFIG_HOME while it lives.
struct ConfigHome {
    // Records whether the variable was set and its old value, so the destructor can restore it
    // exactly. It unsets the variable rather than leaving it empty when it was not set before.
    ConfigHome() : wasSet(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")), old(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    }
    ~ConfigHome()
    {
        if (wasSet)
            qputenv("XDG_CONFIG_HOME", old);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    // Declared before wasSet and old, so the folder exists when the constructor body reads its
    // path.
    test::TempFolder folder;
    bool wasSet;
    QByteArray old;
};

// The tray menu's switch. The tray reads the environment when it is made.
struct TraySwitchTest : ::testing::Test {
    // The menu as the desktop gets it: the context menu of the tray's icon.
    QMenu& menu() { return *tray.findChild<QSystemTrayIcon*>()->contextMenu(); }
    // Finds the switch by its visible text, returning nullptr when it is absent; each test asserts
    // against that.
    QAction* switchAction()
    {
        for (QAction* action : menu().actions()) {
            if (action->text() == QLatin1String("Start with the desktop session"))
                return action;
        }
        return nullptr;
    }

    // Member order matters. home comes first, so XDG_CONFIG_HOME names the test folder before the
    // fixture, window, activation and tray are built. Members are destroyed in reverse order, so
    // the tray goes before the variable is restored.
    ConfigHome home;
    const test::TempFolder& config = home.folder;
    test::AppFixture f;
    EditWindow window{f.app};
    KeyboardActivation activation{f.app, window};
    TrayIcon tray{f.app, window, activation};
};

TEST_F(TraySwitchTest, TheMenuShowsTheEntrysStateAndItsSwitchWritesAndRemovesIt)
{
    QAction* action = switchAction();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isCheckable());
    // Emitting aboutToShow makes the tray re-read the entry, just as when the desktop opens the
    // menu.
    emit menu().aboutToShow();
    EXPECT_FALSE(action->isChecked());

    action->trigger();
    EXPECT_TRUE(action->isChecked());
    // The entry written names the app folder in its cleaned form.
    EXPECT_TRUE(config.read("autostart/tamberclips.desktop")
                    .contains(" --app-folder " + QDir::cleanPath(f.app.folders.app).toUtf8() + '\n'));

    action->trigger();
    EXPECT_FALSE(action->isChecked());
    EXPECT_FALSE(config.exists("autostart/tamberclips.desktop"));

    // Switched on from outside while the program runs: the menu shows it when it opens.
    config.write("autostart/tamberclips.desktop", "[Desktop Entry]\nExec=tamberclips\n");
    emit menu().aboutToShow();
    EXPECT_TRUE(action->isChecked());
    // Switching on and off successfully shows no notice to the user.
    EXPECT_TRUE(f.notice.shown.isEmpty());
}

TEST_F(TraySwitchTest, AnEntryThatCannotBeWrittenIsToldAndTheSwitchStaysOff)
{
    // A file where the autostart folder should be makes writing fail. The action must stay
    // unchecked, and exactly one notice must name the entry path.
    config.write("autostart", "a file where the folder should be");
    QAction* action = switchAction();
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_FALSE(action->isChecked());
    ASSERT_EQ(f.notice.shown.size(), 1);
    EXPECT_TRUE(f.notice.shown[0].text.contains(config.file("autostart/tamberclips.desktop")))
        << f.notice.shown[0].text.toStdString();
}

} // namespace
} // namespace tc
