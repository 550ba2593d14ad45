#include "startup/StartupSequence.h"

#include "core/EditState.h"
#include "core/GroupView.h"
#include "window/StartState.h"
#include "store/FileSteps.h"
#include "store/SettingsRecord.h"
#include "support/AppFixture.h"
#include "support/FileBytes.h"
#ifndef _WIN32
#include "support/FileSizeLimit.h"
#endif

#include <QDir>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tc {
namespace {

TEST(StartupSequence, AppFolderIsTheCommandLineThenAPortableInstallThenTheUserFolder)
{
    test::TempFolder exe;
    EXPECT_EQ(resolveAppFolder("/given", exe.path(), "/home/u/.local/share/tamberclips"), "/given/");
    EXPECT_EQ(resolveAppFolder("", exe.path(), "/home/u/.local/share/tamberclips"),
              "/home/u/.local/share/tamberclips/");
    exe.write("ClipZarn.ini", QByteArray(396, '\0'));
    EXPECT_EQ(resolveAppFolder("", exe.path(), "/home/u/.local/share/tamberclips"), exe.path());
}

TEST(StartupSequence, AFirstStartCreatesTheSettingsTheMarkerAndTheFolders)
{
    test::AppFixture f;
    EXPECT_EQ(f.folder.read("ClipZarn.ini").size(), 396);
    EXPECT_EQ(f.folder.read("Clips.dat"), QByteArray::fromHex("0200"));
    EXPECT_TRUE(QDir(f.folder.file("Data/Clips")).exists());
    EXPECT_EQ(f.app.folders.data, f.folder.file("Data/"));
    EXPECT_EQ(f.app.folders.clipboard, f.folder.file("Data/Clips/"));
    EXPECT_EQ(f.app.folders.osCode, "LX");
}

TEST(StartupSequence, AChosenDataFolderIsUsedAndCreated)
{
    test::AppFixture f;
    test::TempFolder elsewhere;
    f.app.settings.dataFolderPath = (elsewhere.path() + "Store").toUtf8();
    f.app.saveSettings();
    prepareStore(f.app, f.windows.screenSizeTwips());
    EXPECT_EQ(f.app.folders.data, elsewhere.path() + "Store/");
    EXPECT_TRUE(QDir(elsewhere.file("Store/Clips")).exists());
}

// The group views own their library numbers while the program runs; the settings file
// keeps them, so a start followed by a save leaves the file as it was.
TEST(StartupSequence, TheGroupViewLibrariesOfTheSettingsFileSurviveAStartAndASave)
{
    test::AppFixture f;
    SettingsRecord stored = loadSettings(f.app.folders.app, f.windows.screenSizeTwips());
    stored.library = 7;
    stored.library2 = 42;
    ASSERT_TRUE(saveSettings(f.app.folders.app, stored));
    const QByteArray before = f.folder.read("ClipZarn.ini");

    prepareStore(f.app, f.windows.screenSizeTwips());
    EXPECT_EQ(f.app.groupView(Which::Right).library, 7);
    EXPECT_EQ(f.app.groupView(Which::Centre).library, 42);
    f.app.saveSettings();
    EXPECT_EQ(f.folder.read("ClipZarn.ini").toHex(), before.toHex());
}

#ifndef _WIN32 // a full disk is made with a file size limit (setrlimit), which Windows does not have
// Every save of the settings goes through the App, which tells the user of a failed one once,
// and again only after a save has succeeded in between.
TEST(StartupSequence, AFailedSettingsSaveIsToldOnceUntilASaveSucceeds)
{
    test::AppFixture f;
    const QByteArray saved = f.folder.read("ClipZarn.ini");
    const auto saveWithoutRoom = [&f] {
        test::FileSizeLimit limit(100);
        ++f.app.settings.windowTop;
        f.app.saveSettings();
    };
    saveWithoutRoom();
    saveWithoutRoom();
    EXPECT_EQ(f.folder.read("ClipZarn.ini"), saved) << "the old settings stay whole";
    ASSERT_EQ(f.notice.warned.size(), 1);
    EXPECT_TRUE(f.notice.warned[0].text.contains(f.folder.file("ClipZarn.ini")));
    f.app.saveSettings();
    EXPECT_NE(f.folder.read("ClipZarn.ini"), saved);
    saveWithoutRoom();
    EXPECT_EQ(f.notice.warned.size(), 2);
    EXPECT_TRUE(f.notice.shown.isEmpty()) << "no modal box while the user works elsewhere";
}
#endif

#ifndef _WIN32 // file modes are Linux's; Windows keeps access lists
// A store from an earlier version (or one a crash cut short) is put right by a start, as far as
// the window shows it at once (the library folders: LibraryUpkeepTest).
TEST(StartupSequence, TheStartTidiesTheStoreLeftoversGoAndItBecomesPrivate)
{
    test::AppFixture f;
    const QString leftovers[] = {"ClipZarn.ini.new", "Data/LibNames.dat.new", "Data/Clips/Clip3.tmb.new"};
    for (const QString& name : leftovers)
        f.folder.write(name, "x");
    f.folder.write("Data/Clips/Clip3.tmb", "kept");
    f.folder.write("Bulk.dat", "b");
    for (const char* path : {"", "Data", "Data/Clips"})
        ::chmod(QFile::encodeName(f.folder.file(path)).constData(), 0755);
    for (const char* path : {"ClipZarn.ini", "Clips.dat", "Bulk.dat"})
        ::chmod(QFile::encodeName(f.folder.file(path)).constData(), 0644);

    tidyStore(f.app);

    for (const QString& name : leftovers)
        EXPECT_FALSE(f.folder.exists(name)) << name.toStdString();
    EXPECT_EQ(f.folder.read("Data/Clips/Clip3.tmb"), "kept");
    for (const char* path : {"", "Data", "Data/Clips"})
        EXPECT_EQ(test::fileMode(f.folder.file(path)), 0700u) << path;
    for (const char* path : {"ClipZarn.ini", "Clips.dat", "Bulk.dat"})
        EXPECT_EQ(test::fileMode(f.folder.file(path)), 0600u) << path;
}
#endif

// The same settings file must open the same store wherever the program is started from.
TEST(StartupSequence, ADataFolderThatIsNotAbsoluteFallsBackToTheDefault)
{
    for (const QByteArray& stored : {QByteArray("clips/store"), QByteArray("./Store"), QByteArray("D:\\Clips"),
                                     QByteArray("..\\Clips")}) {
        test::AppFixture f;
        f.app.settings.dataFolderPath = stored;
        f.app.saveSettings();
        prepareStore(f.app, f.windows.screenSizeTwips());
        EXPECT_EQ(f.app.folders.data, f.folder.file("Data/")) << stored.toStdString();
        EXPECT_EQ(f.app.folders.clipboard, f.folder.file("Data/Clips/"));
        EXPECT_EQ(f.app.settings.dataFolderPath, stored); // kept as the user stored it
        EXPECT_FALSE(QDir(QDir::currentPath()).exists(QString::fromUtf8(stored))) << stored.toStdString();
    }
}

TEST(StartupSequence, OldPaletteFilesAreRenamedAtStart)
{
    test::AppFixture f;
    f.folder.write("Data/Clips/Key3.img", "k");
    f.folder.write("Data/Clips/Pal3.img", "p");
    prepareStore(f.app, f.windows.screenSizeTwips());
    EXPECT_EQ(f.folder.read("Data/Clips/1Pal3.img"), "k");
    EXPECT_EQ(f.folder.read("Data/Clips/0Pal3.img"), "p");
}

// A move of clips cut short by a crash is finished before any column is read, and what an
// interrupted capture left is removed; preparing the store alone (a listing) touches neither.
TEST(StartupSequence, AMoveCutShortIsFinishedAndCaptureLeftoversAreRemovedAtStart)
{
    test::AppFixture f;
    f.folder.write("Data/Clips/Clip0.img", "img0");
    f.folder.write("Data/Clips/Clip1.tmb", "tmb0"); // killed between the two renames
    f.folder.write("Data/Clips/Capture.tmp", "half a capture");
    f.folder.write("Data/Clips/CaptureThumb.tmp", "half a name");
    {
        const ClipPaths from = clipboardClipPaths(f.app.folders.clipboard, 0);
        const ClipPaths to = clipboardClipPaths(f.app.folders.clipboard, 1);
        FileJournal journal;
        ASSERT_TRUE(journal.begin(f.app.folders.data, {moveStep(from.thumbFile, to.thumbFile),
                                                       moveStep(from.clipFile, to.clipFile)}));
        ASSERT_TRUE(journal.runStep(0));
    }
    prepareStore(f.app, f.windows.screenSizeTwips());
    EXPECT_TRUE(f.folder.exists("Data/Moves.jnl"));
    EXPECT_TRUE(f.folder.exists("Data/Clips/Capture.tmp"));

    tidyStore(f.app);
    EXPECT_FALSE(f.folder.exists("Data/Moves.jnl"));
    EXPECT_EQ(f.folder.read("Data/Clips/Clip1.img"), "img0");
    EXPECT_EQ(f.folder.read("Data/Clips/Clip1.tmb"), "tmb0");
    EXPECT_FALSE(f.folder.exists("Data/Clips/Clip0.img"));
    EXPECT_FALSE(f.folder.exists("Data/Clips/Capture.tmp"));
    EXPECT_FALSE(f.folder.exists("Data/Clips/CaptureThumb.tmp"));
    EXPECT_TRUE(f.notice.shown.isEmpty());
}

TEST(StartupSequence, EditStateFollowsTheSettings)
{
    test::AppFixture f;
    f.app.settings.quickHelpOff = 1;
    f.app.settings.boldFont = 1;
    f.app.settings.colouredColumns = 1;
    f.app.settings.progName3 = "Editor         ";
    prepareEditState(f.app.edit, f.app.settings);
    const EditState& e = f.app.edit;
    EXPECT_FALSE(e.quickHelpShown);
    EXPECT_TRUE(e.boldSlots);
    EXPECT_EQ(e.mainMenu[1], "NotePad");
    EXPECT_EQ(e.mainMenu[3], "Editor");
    EXPECT_EQ(e.dropCaptions[2], "Editor");
    EXPECT_EQ(e.column(ColumnKind::Group).header.back, rgb(192, 192, 255));
    EXPECT_EQ(e.controlsFrame, rgb(255, 255, 128));
}

TEST(StartupSequence, MainWindowMustFitTheScreen)
{
    test::AppFixture f;
    f.windows.setScreen({800, 600});
    EXPECT_TRUE(mainWindowFitsScreen(f.app));
    f.windows.setScreen({640, 480});
    EXPECT_FALSE(mainWindowFitsScreen(f.app));
    f.windows.setScreen({1024, 768}, 12);
    EXPECT_TRUE(mainWindowFitsScreen(f.app));
}

TEST(StartupSequence, DelayBaseFromTheCountingTime)
{
    const std::pair<qint64, int> cases[] = {{0, 1000}, {69, 1000}, {70, 1600}, {100, 1600}, {139, 1600}, {140, 3200}};
    for (auto [ms, expected] : cases)
        EXPECT_EQ(delayBaseFor(ms), expected) << ms;
}

} // namespace
} // namespace tc
