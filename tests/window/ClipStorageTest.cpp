/*
 * Tests the checks and the switch of the data folder. checkDataFolder is tried with a simulated
 * probe for new and existing folders, and on the real disk against pipes, files and links.
 * applyDataFolder must move every column to the new folder, leave the old clips in place and keep
 * the path in the settings file for the next start. On refusal it must tell the user once and
 * change nothing.
 */
#include "window/ClipStorage.h"

#include "columns/ColumnLoading.h"
#include "core/ApplicationTitle.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#ifndef _WIN32
#include "platform/x11/LocalFolderProbe.h"
#endif
#include "store/ByteFields.h"
#include "store/StorePaths.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tc {
namespace {

struct ClipStorageTest : ::testing::Test {
    ClipStorageTest() { loadAllColumns(f.app); }
    // cleanPath drops any trailing slash, so paths are built as base() plus a slash and a name.
    QString base() const { return QDir::cleanPath(f.folder.path()); }
    SettingsRecord stored() const { return SettingsRecord::fromBytes(f.folder.read("ClipZarn.ini")); }
    test::AppFixture f;
};

#ifndef _WIN32 // names with double quotes, which Windows allows nowhere
TEST_F(ClipStorageTest, TheChecksOfANewFolderLookAtItsParentAndItsFileSystem)
{
    struct Case {
        const char* what;
        QString folder;
        std::optional<DiskBlocks> blocks;
        bool parentReadOnly;
        bool parentIsRoot;
        DataFolderCheck expected;
    };
    const DiskBlocks roomy{1'000'000, 2'000'000};
    // A folder name with spaces, quotes, non-ASCII letters and shell characters, which must be
    // taken literally and never expanded.
    const QString odd = QString::fromUtf8("/with space 'single' \"double\" ünï $HOME `x`");
    ASSERT_TRUE(QDir().mkpath(base() + odd));
    // For a folder not yet made, the path must be absolute and its parent must exist and be a
    // folder. Space is then judged from the probe's blocks: 2999 free is refused, 3000 of 3000 is
    // accepted, and no answer at all is refused. A read-only parent, or one the probe lists as a
    // root, is unsuitable media.
    const Case cases[] = {
        {"good", base() + "/Store", roomy, false, false, DataFolderCheck::Usable},
        {"trailing slash", base() + "/Store/", roomy, false, false, DataFolderCheck::Usable},
        {"odd characters", base() + odd + "/Clip Data \"2\"", roomy, false, false, DataFolderCheck::Usable},
        {"no parent", base() + "/missing/Store", roomy, false, false, DataFolderCheck::NoFolder},
        {"relative", "Store/Data", roomy, false, false, DataFolderCheck::NoFolder},
        {"no slash", "Default", roomy, false, false, DataFolderCheck::NoFolder},
        {"root itself", "/", roomy, false, false, DataFolderCheck::NoFolder},
        {"parent is a file", base() + "/ClipZarn.ini/Store", roomy, false, false, DataFolderCheck::NoFolder},
        {"few free blocks", base() + "/Store", DiskBlocks{2999, 2'000'000}, false, false, DataFolderCheck::TooLittleSpace},
        {"few blocks at all", base() + "/Store", DiskBlocks{2999, 2999}, false, false, DataFolderCheck::TooLittleSpace},
        {"just enough", base() + "/Store", DiskBlocks{3000, 3000}, false, false, DataFolderCheck::Usable},
        {"not asked", base() + "/Store", std::nullopt, false, false, DataFolderCheck::TooLittleSpace},
        {"read-only", base() + "/Store", roomy, true, false, DataFolderCheck::UnsuitableMedia},
        {"under the root", base() + "/Store", roomy, false, true, DataFolderCheck::UnsuitableMedia},
    };
    for (const Case& c : cases) {
        SimFolderProbe probe;
        probe.blocks = c.blocks;
        if (c.parentReadOnly)
            probe.readOnly.insert(base());
        if (c.parentIsRoot)
            probe.roots.insert(base());
        EXPECT_EQ(checkDataFolder(c.folder, probe), c.expected) << c.what;
    }
}
#endif

TEST_F(ClipStorageTest, TheChecksOfAFolderThatIsThereLookAtItself)
{
    // A mount point: its own file system, roomy and writable, under a parent of the root's.
    const QString stick = base() + "/media/STICK";
    ASSERT_TRUE(QDir().mkpath(stick));
    SimFolderProbe probe;
    probe.blocks = DiskBlocks{10, 2'000'000}; // the parent's file system is full
    probe.ownFileSystems.insert(stick, DiskBlocks{1'000'000, 2'000'000});
    probe.readOnly.insert(base() + "/media");
    // Because the folder exists and has its own file system, only that file system counts. The
    // read-only /media and the full default blocks make no difference, with or without a trailing
    // slash, or for a new folder below it.
    EXPECT_EQ(checkDataFolder(stick, probe), DataFolderCheck::Usable);
    EXPECT_EQ(checkDataFolder(stick + "/", probe), DataFolderCheck::Usable);
    EXPECT_EQ(checkDataFolder(stick + "/Clips", probe), DataFolderCheck::Usable) << "a new folder in it";
    probe.ownFileSystems.clear();
    // Without its own entry the folder falls back to the full default blocks and is refused.
    EXPECT_EQ(checkDataFolder(stick, probe), DataFolderCheck::TooLittleSpace);
}

#ifndef _WIN32 // named pipes, sockets and devices under a file name exist on Linux only; QFile::link makes a shortcut file on Windows, not a symbolic link
TEST_F(ClipStorageTest, WhatIsNoFolderOrLeadsToTheRootIsRefusedOnTheRealDisk)
{
    const QString fifo = base() + "/pipe";
    // Makes a named pipe readable and writable by its owner only (0600).
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(base() + "/Existing"));
    ASSERT_TRUE(QFile::link("/", base() + "/to-root"));
    ASSERT_TRUE(QFile::link(base() + "/Existing", base() + "/to-folder"));
    ASSERT_TRUE(QFile::link(base() + "/nowhere", base() + "/dangling"));
    ASSERT_TRUE(QFile::link(fifo, base() + "/to-pipe"));
    struct Case {
        const char* what;
        QString folder;
        DataFolderCheck expected;
    };
    // Links are followed. What resolves to a non-folder or to nothing is no folder, and what
    // resolves to the root is unsuitable media. A link to a folder is usable, and so is a missing
    // folder under an existing one.
    const Case cases[] = {
        {"named pipe", fifo, DataFolderCheck::NoFolder},
        {"plain file", f.folder.file("ClipZarn.ini"), DataFolderCheck::NoFolder},
        {"link to a pipe", base() + "/to-pipe", DataFolderCheck::NoFolder},
        {"link to nowhere", base() + "/dangling", DataFolderCheck::NoFolder},
        {"link to the root", base() + "/to-root", DataFolderCheck::UnsuitableMedia},
        {"link to the root, slash", base() + "/to-root/", DataFolderCheck::UnsuitableMedia},
        {"existing folder", base() + "/Existing", DataFolderCheck::Usable},
        {"link to a folder", base() + "/to-folder", DataFolderCheck::Usable},
        {"missing folder", base() + "/Missing", DataFolderCheck::Usable},
    };
    // LocalFolderProbe asks the real file system.
    LocalFolderProbe disk;
    for (const Case& c : cases)
        EXPECT_EQ(checkDataFolder(c.folder, disk), c.expected) << c.what;
}
#endif

TEST_F(ClipStorageTest, ApplyLoadsEveryColumnFromTheNewFolderAndLeavesTheOldClips)
{
    const QString oldClipboard = f.app.folders.clipboard;
    // An old clip in slot 0 of the current clipboard folder, so that the switch shows in the
    // caption.
    test::AppFixture::writeThumb(clipboardClipPaths(oldClipboard, 0).thumbFile, "old clip");
    f.folder.write("Data/Clips/Clip0.img", "old body");
    loadAllColumns(f.app);
    ASSERT_EQ(f.app.edit.slot(ColumnKind::Clipboard, 0).caption, "old clip");

    // The chosen path has non-ASCII and quote characters and no trailing slash; the store adds the
    // slash.
    const QString chosen = base() + QString::fromUtf8("/Mes clips «neu» 'x'");
    f.folder.write(QString::fromUtf8("Mes clips «neu» 'x'/Clips/Clip0.img"), "new body");
    test::AppFixture::writeThumb(chosen + "/Clips/Clip0.tmb", "waiting there");

    ASSERT_TRUE(applyDataFolder(f.app, chosen));
    EXPECT_TRUE(f.notice.shown.isEmpty());
    EXPECT_EQ(f.app.folders.data, chosen + "/");
    EXPECT_EQ(f.app.folders.clipboard, chosen + "/Clips/");
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Clipboard, 0).caption, "waiting there");
    // lastClipSlot points at the one clip found in the new folder.
    EXPECT_EQ(f.app.columns.lastClipSlot, 0);
    EXPECT_TRUE(QFile::exists(oldClipboard + "Clip0.img")); // neither moved nor copied
    // The stored path is padded by padField to 256 bytes.
    EXPECT_EQ(stored().dataFolderPath, padField(chosen.toUtf8(), 256));
    EXPECT_EQ(dataFolderOf(f.folder.path(), stored()), chosen + "/"); // what the next start uses
}

TEST_F(ClipStorageTest, ApplyCreatesTheFolderAndEmptiesTheColumns)
{
    test::AppFixture::writeThumb(clipboardClipPaths(f.app.folders.clipboard, 0).thumbFile, "old clip");
    f.folder.write("Data/Clips/Clip0.img", "old body");
    loadAllColumns(f.app);

    // A missing folder with an existing parent is created with its Clips subfolder. Its empty
    // column gives lastClipSlot -1.
    ASSERT_TRUE(applyDataFolder(f.app, base() + "/Fresh/"));
    EXPECT_TRUE(QDir(base() + "/Fresh/Clips").exists());
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Clipboard, 0).caption, "");
    EXPECT_EQ(f.app.columns.lastClipSlot, -1);

    // kDefaultFolder leads back to the Data folder beside the settings file, where the old clip is
    // found again.
    ASSERT_TRUE(applyDataFolder(f.app, kDefaultFolder));
    EXPECT_EQ(stored().dataFolderPath, padField(kDefaultFolder, 256));
    EXPECT_EQ(f.app.folders.data, f.folder.path() + "Data/");
    EXPECT_EQ(f.app.edit.slot(ColumnKind::Clipboard, 0).caption, "old clip");
}

TEST_F(ClipStorageTest, ARefusedFolderIsToldAndTheOldOneStaysInUse)
{
    struct Case {
        const char* what;
        QString folder;
        std::function<void(SimFolderProbe&)> disk;
        QString message;
        int sounds;
    };
    const auto asIs = [](SimFolderProbe&) {};
    // Only the missing parent also plays an asterisk sound. The 256-byte limit and the ban on a
    // trailing space share one message.
    const Case cases[] = {
        {"no parent", base() + "/missing/Store", asIs, "The entered folder does not exist !", 1},
        {"full", base() + "/Store", [](SimFolderProbe& p) { p.blocks = DiskBlocks{10, 2'000'000}; },
         " Insufficient disk space for data ! ", 0},
        {"read-only", base() + "/Store", [this](SimFolderProbe& p) { p.readOnly.insert(base()); },
         " Unsuitable disk media ! ", 0},
        {"too long", base() + "/" + QString(300, 'x'), asIs,
         "The folder path is too long to be kept (at most 256 bytes, no space at its end) !", 0},
        {"ends in a space", base() + "/Store ", asIs,
         "The folder path is too long to be kept (at most 256 bytes, no space at its end) !", 0},
    };
    const QByteArray settingsBefore = f.folder.read("ClipZarn.ini");
    const StoreFolders foldersBefore = f.app.folders;
    for (const Case& c : cases) {
        // Each case starts from a fresh probe and then applies its own disk setup.
        f.disks = SimFolderProbe();
        c.disk(f.disks);
        f.notice.shown.clear();
        f.shell.asteriskSounds = 0;
        EXPECT_FALSE(applyDataFolder(f.app, c.folder)) << c.what;
        ASSERT_EQ(f.notice.shown.size(), 1) << c.what;
        EXPECT_EQ(f.notice.shown[0].text, c.message) << c.what;
        EXPECT_EQ(f.notice.shown[0].title, applicationTitle()) << c.what;
        EXPECT_EQ(f.shell.asteriskSounds, c.sounds) << c.what;
        EXPECT_EQ(f.app.folders.data, foldersBefore.data) << c.what;
        EXPECT_EQ(f.app.folders.clipboard, foldersBefore.clipboard) << c.what;
        EXPECT_EQ(f.folder.read("ClipZarn.ini"), settingsBefore) << c.what;
        // A refusal comes before anything is made on disk.
        EXPECT_FALSE(QDir(base() + "/Store").exists()) << c.what;
    }
}

TEST_F(ClipStorageTest, AFailedSettingsSaveIsTold)
{
    QFile::remove(f.folder.file("ClipZarn.ini"));
    // A folder in place of the settings file makes the save fail.
    ASSERT_TRUE(QDir().mkdir(f.folder.file("ClipZarn.ini")));
    // The switch itself still succeeds; only a warning tells of the unsaved settings.
    EXPECT_TRUE(applyDataFolder(f.app, base() + "/Store"));
    ASSERT_EQ(f.notice.warned.size(), 1);
    EXPECT_TRUE(f.notice.warned[0].text.contains("could not be saved"));
}

} // namespace
} // namespace tc
