/*
 * Tests the link buttons. Go to, Email, Run and Open each turn the previewed text into a command
 * for the launcher, using the shell's handler for the address or file type. Each test reads back
 * the words the launcher will run and the folder it runs in. A missing handler, a missing path or
 * empty text starts nothing.
 */
#include "actions/LinkActions.h"

#include "LaunchedCommand.h"
#include "core/EditState.h"

#include <QDir>
#include <QFile>

namespace tc {
namespace {

// The blank in the browser's path checks that it stays one word.
const QString kBrowser = QStringLiteral("/opt/web browser/browse");
const QString kMailer = QStringLiteral("mailer");

struct LinkFixture : test::AppFixture {
    LinkFixture()
    {
        // The handlers for web addresses, mail, folders and plain text.
        shell.handlers = {{"x-scheme-handler/http", kBrowser},
                          {"x-scheme-handler/mailto", kMailer},
                          {"inode/directory", "files"},
                          {"text/plain", "/usr/bin/editor"}};
    }
    // Points at a clip showing `text` and releases the button over `which`.
    std::optional<test::LaunchedCommand> press(ActionButton which, const QString& text)
    {
        shell.starts.clear();
        // Both the text and the web address of the preview get the same text, so that each button
        // finds its input.
        app.edit.preview.text = text;
        app.edit.preview.webAddress = text;
        linkButtonReleased(app, which);
        return test::lastLaunch(*this);
    }
};

TEST(LinkActionsTest, AddressesReachTheirProgramAsOneArgument)
{
    LinkFixture f;
    const struct {
        ActionButton button;
        QString text;
        QStringList words;
    } cases[] = {
        {ActionButton::GoTo, " www.example.com\n", {kBrowser, "http://www.example.com"}},
        {ActionButton::GoTo, "HTTPS://Example.com/A", {kBrowser, "HTTPS://Example.com/A"}},
        {ActionButton::GoTo, "Http://x.org/a b?q=\"c d\"\\", {kBrowser, "Http://x.org/a b?q=\"c d\"\\"}},
        {ActionButton::GoTo, "x.org/$(reboot);ls", {kBrowser, "http://x.org/$(reboot);ls"}},
        {ActionButton::Email, "bob@example.com", {kMailer, "mailto:bob@example.com"}},
        {ActionButton::Email, "MAILTO:Bob@Example.com", {kMailer, "MAILTO:Bob@Example.com"}},
        {ActionButton::Email, "\"Bob Smith\" <bob@x.org>", {kMailer, "mailto:\"Bob Smith\" <bob@x.org>"}},
    };
    for (const auto& c : cases) {
        const auto launched = f.press(c.button, c.text);
        ASSERT_TRUE(launched) << c.text.toStdString();
        EXPECT_EQ(launched->words, c.words) << c.text.toStdString();
        // Links start in the application's folder.
        EXPECT_EQ(launched->workingFolder, f.app.folders.app);
    }
}

TEST(LinkActionsTest, WithoutAHandlerNothingStarts)
{
    LinkFixture f;
    // With no handlers at all, neither button starts anything, and no launcher file is written.
    f.shell.handlers.clear();
    EXPECT_FALSE(f.press(ActionButton::GoTo, "www.example.com"));
    EXPECT_FALSE(f.press(ActionButton::Email, "bob@example.com"));
    EXPECT_FALSE(f.folder.exists("lnch.dat"));
}

TEST(LinkActionsTest, RunKeepsTheCaseAndStartsInTheProgramsFolder)
{
    LinkFixture f;
    const QString tools = f.folder.file("My Tools");
    QDir().mkpath(tools);
    f.folder.write("My Tools/Setup.EXE", "");
    f.folder.write("My Tools/run me.sh", "");
    f.folder.write("Some File.txt", "");
    const QString someFile = f.folder.file("Some File.txt");
    const struct {
        QString text;
        QStringList words;
        QString folder;
    } cases[] = {
        // The program ends at its extension; an existing path after it is one argument.
        {tools + "/Setup.EXE " + someFile, {tools + "/Setup.EXE", someFile}, tools},
        // Other arguments keep the quoting they were typed with.
        {tools + "/Setup.EXE -v \"two words\" x.com ", {tools + "/Setup.EXE", "-v", "two words", "x.com"}, tools},
        // ".exe " is looked for before ".com ", wherever they stand.
        {"/usr/bin/a.com /x/b.exe c", {"/usr/bin/a.com /x/b.exe", "c"}, f.app.folders.app},
        // A whole existing file, blanks and all.
        {tools + "/run me.sh", {tools + "/run me.sh"}, tools},
        // A typed command line: its first word is the program.
        {"ls -l \"/tmp/a b\"", {"ls", "-l", "/tmp/a b"}, f.app.folders.app},
        {"\"" + tools + "/run me.sh\" Arg", {tools + "/run me.sh", "Arg"}, tools},
    };
    for (const auto& c : cases) {
        const auto launched = f.press(ActionButton::Run, c.text);
        ASSERT_TRUE(launched) << c.text.toStdString();
        EXPECT_EQ(launched->words, c.words) << c.text.toStdString();
        EXPECT_EQ(launched->workingFolder, c.folder) << c.text.toStdString();
    }
}

TEST(LinkActionsTest, OpenUsesTheFolderOrTypeProgramAndIgnoresMissingPaths)
{
    LinkFixture f;
    f.folder.write("Notes/To Do.txt", "");
    f.folder.write("Notes/data.qqzzy", "");
    const QString notes = f.folder.file("Notes");
    const struct {
        QString text;
        QStringList words; // empty: nothing starts
    } cases[] = {
        {notes + "/", {"files", notes}},
        {" " + notes + "/To Do.txt ", {"/usr/bin/editor", notes + "/To Do.txt"}},
        {notes + "/data.qqzzy", {}},
        {notes + "/gone.txt", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const auto launched = f.press(ActionButton::Open, c.text);
        // No launch is mapped to an empty list, so that one comparison covers both outcomes.
        EXPECT_EQ(launched ? launched->words : QStringList(), c.words) << c.text.toStdString();
    }
}

} // namespace
} // namespace tc
