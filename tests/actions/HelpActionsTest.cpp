/*
 * Tests for the help actions. Resources are looked up first beside the program, then in the
 * install's share/tamberclips folder. A found page, or any other address, is written for the
 * launcher and started through the shell's handler for its type; `test::lastLaunch` reads back the
 * words it will run. A failure to find a page, a handler or a start leaves no start and shows one
 * notice. The shipped project addresses, the support mail and the FAQ answers are checked against
 * the shipped pages and against each other.
 */
#include "actions/FaqText.h"
#include "actions/HelpActions.h"

#include "LaunchedCommand.h"
#include "core/ApplicationTitle.h"
#include "core/EditState.h"
#include "core/ProjectAddresses.h"
#include "store/SettingsRecord.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace tc {
namespace {

// The blank in this path checks that the viewer arrives as one word and is not split.
const QString kPageViewer = QStringLiteral("/usr/bin/page viewer");

// An install: the program in bin/, its resources in share/tamberclips/.
struct HelpFixture : test::AppFixture {
    HelpFixture()
    {
        // Maps a type or scheme to the program the simulated shell starts for it. There is no
        // entry for https.
        shell.handlers = {{"text/html", kPageViewer},
                          {"x-scheme-handler/http", "browser"},
                          {"x-scheme-handler/mailto", "mailer"}};
        // The program's folder must exist so that `resourceFolders` has a place beside the program
        // to offer.
        QDir().mkpath(install.file("bin"));
    }
    QStringList folders() const { return resourceFolders(install.file("bin")); }
    std::optional<test::LaunchedCommand> open(const QString& address)
    {
        // Emptied first, so that `lastLaunch` reports only what this call started, or nothing.
        shell.starts.clear();
        openProjectAddress(app, address, folders());
        return test::lastLaunch(*this);
    }
    test::TempFolder install;
};

TEST(HelpActionsTest, ResourcesAreFoundBesideTheProgramFirstThenInTheInstallsShareFolder)
{
    HelpFixture f;
    EXPECT_EQ(f.folders(), QStringList({QDir::cleanPath(f.install.file("bin")),
                                        QDir::cleanPath(f.install.file("share/tamberclips"))}));
    // Nothing is installed yet, so the lookup gives no path.
    EXPECT_FALSE(findResource("Help/1.htm", f.folders()));

    f.install.write("share/tamberclips/Help/1.htm", "installed");
    // The `#upgrades` section is cut off before the lookup, so the share copy of the page is
    // found.
    EXPECT_EQ(findResource("Help/1.htm#upgrades", f.folders()), QDir::cleanPath(f.install.file("share/tamberclips/Help/1.htm")));
    f.install.write("bin/Help/1.htm", "beside");
    // Once a copy also exists beside the program, that copy wins over the share copy.
    EXPECT_EQ(findResource("Help/1.htm", f.folders()), QDir::cleanPath(f.install.file("bin/Help/1.htm")));

    // A folder of the page's name is no page; nor is anything outside the folders.
    QDir().mkpath(f.install.file("bin/Help/2.htm"));
    EXPECT_FALSE(findResource("Help/2.htm", f.folders()));
    f.install.write("elsewhere.htm", "x");
    // An absolute path to an existing file outside both folders is not found.
    EXPECT_FALSE(findResource(f.install.file("elsewhere.htm"), f.folders()));
    EXPECT_FALSE(findResource("", f.folders()));
}

TEST(HelpActionsTest, AHelpPageOpensInTheProgramForWebPagesAsOneArgument)
{
    HelpFixture f;
    f.install.write("share/tamberclips/Help/2.htm", "tour");
    const QString page = QDir::cleanPath(f.install.file("share/tamberclips/Help/2.htm"));

    // Page number 2 resolves to Help/2.htm. Without a section, the viewer gets the plain file
    // path.
    openHelpPage(f.app, 2, f.folders());
    const auto launched = test::lastLaunch(f);
    ASSERT_TRUE(launched);
    EXPECT_EQ(launched->words, QStringList({kPageViewer, page}));

    // A section of a page goes as the page's address.
    const auto section = f.open("Help/2.htm#keys");
    ASSERT_TRUE(section);
    // With a section, the page goes as a file URL with the section after it, not as a path.
    EXPECT_EQ(section->words, QStringList({kPageViewer, QUrl::fromLocalFile(page).toString() + "#keys"}));
    EXPECT_TRUE(f.notice.shown.isEmpty());
}

TEST(HelpActionsTest, APageThatCannotBeShownIsToldAndNothingStarts)
{
    // Each case breaks a different step: the page lookup, the handler lookup, or the start itself.
    const struct {
        const char* what;
        bool pageInstalled;
        bool viewerKnown;
        bool starts;
        QString toldText;
    } cases[] = {
        {"page missing", false, true, true, "Help/1.htm is missing"},
        {"no program for web pages", true, false, true, "No program is set to show web pages"},
        {"program cannot start", true, true, false, "could not be started"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HelpFixture f;
        if (c.pageInstalled)
            f.install.write("bin/Help/1.htm", "help");
        if (!c.viewerKnown)
            f.shell.handlers.remove("text/html");
        // With this false, the simulated shell fails to start the launcher.
        f.shell.startsSucceed = c.starts;

        openHelpPage(f.app, 1, f.folders());
        // In each case the list of starts stays empty, and exactly one notice appears, titled with
        // the application's title.
        EXPECT_TRUE(f.shell.starts.isEmpty());
        ASSERT_EQ(f.notice.shown.size(), 1);
        EXPECT_EQ(f.notice.shown[0].title, applicationTitle());
        EXPECT_TRUE(f.notice.shown[0].text.contains(c.toldText)) << f.notice.shown[0].text.toStdString();
    }
}

TEST(HelpActionsTest, AWebAddressGoesToTheBrowser)
{
    HelpFixture f;
    // The https address is served by the handler set for http, as that is the only web handler the
    // fixture has.
    const auto launched = f.open("https://example.org/forum");
    ASSERT_TRUE(launched);
    EXPECT_EQ(launched->words, QStringList({"browser", "https://example.org/forum"}));
}

TEST(HelpActionsTest, TheHelpWindowsButtonsUseTheOneSetOfAddresses)
{
    HelpFixture f;
    const ProjectAddresses& addresses = projectAddresses();
    f.shell.starts.clear();
    faqButtonReleased(f.app, FaqButton::EmailSupport);
    const auto mail = test::lastLaunch(f);
    ASSERT_TRUE(mail);
    // The support address gets a `mailto:` prefix and goes to the mail handler.
    EXPECT_EQ(mail->words, QStringList({"mailer", "mailto:" + addresses.supportMail}));
    // The FAQ text uses the same address and ends with two CRLF pairs.
    EXPECT_EQ(faqAnswer(FaqButton::EmailSupport), "Starts an email to " + addresses.supportMail + ".\r\n\r\n");
}

// The addresses the program ships with name pages, and sections of pages, that ship with it.
TEST(HelpActionsTest, EveryShippedAddressNamesAShippedPage)
{
    // Only the resources folder of the build is searched, so each page must really be shipped.
    const QStringList shipped{QStringLiteral(TC_RESOURCES_DIR)};
    const ProjectAddresses& a = projectAddresses();
    for (const QString& address : {a.webSite, a.userForum, a.upgrades, helpPageAddress(1), helpPageAddress(2)}) {
        SCOPED_TRACE(address.toStdString());
        const std::optional<QString> page = findResource(address, shipped);
        ASSERT_TRUE(page);
        // Text after the first '#' is the section. When there is none, the whole page is enough
        // and the loop moves on.
        const QString section = address.section('#', 1);
        if (section.isEmpty())
            continue;
        QFile file(*page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The section must appear in the page as an id attribute.
        EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains("id=\"" + section + "\""));
    }
    // The support mail must hold exactly one '@', with no blanks, and text on both sides of it.
    EXPECT_TRUE(QRegularExpression("^[^@\\s]+@[^@\\s]+$").match(a.supportMail).hasMatch());
}

TEST(HelpActionsTest, OpeningTheHelpWindowSwitchesQuickHelpOn)
{
    HelpFixture f;
    f.app.settings.quickHelpOff = 1;
    f.app.edit.quickHelpShown = false;
    // Opening the help window sets quick help on in both places: the stored setting and the edit
    // state.
    helpWindowOpened(f.app);
    EXPECT_EQ(f.app.settings.quickHelpOff, 0);
    EXPECT_TRUE(f.app.edit.quickHelpShown);
}

TEST(HelpActionsTest, EveryQuestionHasItsOwnAnswer)
{
    QList<int> numbers;
    QSet<QString> answers;
    for (const auto& list : {howDoIQuestions(), faqQuestions()})
        for (const FaqQuestion& q : list) {
            numbers << q.number;
            answers.insert(faqAnswer(q.number));
        }
    // The questions come in the order they are listed, how-do-I questions first, not in numeric
    // order.
    EXPECT_EQ(numbers, QList<int>({0, 1, 3, 4, 2, 5, 6, 7, 9, 8}));
    // Ten distinct answers means no two questions share an answer text.
    EXPECT_EQ(answers.size(), 10);
    EXPECT_FALSE(answers.contains(QString()));
    // A number past the last question gives an empty answer.
    EXPECT_TRUE(faqAnswer(10).isEmpty());
}

} // namespace
} // namespace tc
