/*
 * Checks the Windows folder probe in two ways. isDriveOrShareRoot is tested on paths alone, and
 * the other calls run on a real temporary folder. Each test makes its own QTemporaryDir, which is
 * removed with everything in it when the test ends. The tests cover telling folders, files and
 * missing paths apart, counting a drive's clusters, recognising a file-system root, and a write
 * check that must leave the user's own files untouched.
 */
#include "platform/win32/Win32FolderProbe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(Win32FolderProbeTest, DriveAndShareRootsAreKnownByTheirPath)
{
    const struct {
        const char* path;
        bool root;
    } cases[] = {
        {"C:\\", true},        {"d:/", true},           {"C:", true},
        {"C:\\Data", false},   {"C:\\Data\\", false},   {"\\\\server\\share", true},
        {"\\\\server\\share\\", true}, {"//server/share/", true}, {"\\\\server\\share\\Clips", false},
        {"\\\\server", false}, {"\\\\server\\", false}, {"\\\\?\\C:\\", true},
        {"\\\\?\\C:\\Data", false}, {"\\\\?\\UNC\\server\\share", true}, {"\\\\?\\UNC\\server\\share\\x", false},
        {"/", false},          {"", false},             {"1:\\", false},
    };
    // Streaming c.path names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(isDriveOrShareRoot(QString::fromUtf8(c.path)), c.root) << c.path;
}

TEST(Win32FolderProbeTest, TellsFoldersFilesAndNothingApart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("file.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Win32FolderProbe probe;
    EXPECT_TRUE(probe.exists(folder.path()));
    EXPECT_TRUE(probe.isFolder(folder.path()));
    // The native form with a trailing backslash must still be read as the folder.
    EXPECT_TRUE(probe.isFolder(QDir::toNativeSeparators(folder.path()) + u'\\'));
    EXPECT_TRUE(probe.exists(file.fileName()));
    EXPECT_FALSE(probe.isFolder(file.fileName()));
    EXPECT_FALSE(probe.exists(folder.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(probe.isFolder(folder.filePath(QStringLiteral("missing"))));
    // A drive letter no one has: no "insert a disk" box, just no.
    EXPECT_FALSE(probe.exists(QStringLiteral("Q:\\")));
    // An absent drive gives no counts at all, rather than zeros.
    EXPECT_EQ(probe.blocksOf(QStringLiteral("Q:\\")), std::nullopt);
}

TEST(Win32FolderProbeTest, CountsTheClustersOfTheDriveThatHoldsAFolder)
{
    QTemporaryDir folder;
    Win32FolderProbe probe;
    const std::optional<DiskBlocks> blocks = probe.blocksOf(folder.path());
    ASSERT_TRUE(blocks.has_value());
    EXPECT_GT(blocks->total, 0U);
    EXPECT_LE(blocks->free, blocks->total);
    // Its root is on the same drive.
    const std::optional<DiskBlocks> root = probe.blocksOf(folder.path().left(3));
    ASSERT_TRUE(root.has_value());
    // Only the totals are compared, because free space may change between the two calls.
    EXPECT_EQ(root->total, blocks->total);
}

TEST(Win32FolderProbeTest, ARootIsNoPlaceForTheStoreAndAFolderInItIs)
{
    QTemporaryDir folder;
    Win32FolderProbe probe;
    EXPECT_TRUE(probe.isFileSystemRoot(QStringLiteral("C:\\")));
    EXPECT_TRUE(probe.isFileSystemRoot(QStringLiteral("C:/")));
    // The ".." has to be resolved before deciding, which leaves "C:\".
    EXPECT_TRUE(probe.isFileSystemRoot(QStringLiteral("C:\\windows\\..")));
    EXPECT_FALSE(probe.isFileSystemRoot(folder.path()));
    EXPECT_FALSE(probe.isFileSystemRoot(QStringLiteral("C:\\windows")));
}

TEST(Win32FolderProbeTest, CreatesAndDeletesAFileOfItsOwnAndLeavesTheUsersAlone)
{
    QTemporaryDir folder;
    QFile users(folder.filePath(QStringLiteral("Test.txt")));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.write("the user's");
    users.close();
    Win32FolderProbe probe;
    EXPECT_TRUE(probe.canCreateAndDelete(folder.path()));
    // Hidden and system entries are listed too, so a leftover probe file would show whatever its
    // attributes.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("Test.txt")});
    ASSERT_TRUE(users.open(QIODevice::ReadOnly));
    EXPECT_EQ(users.readAll(), QByteArray("the user's"));
    // A folder that does not exist cannot take a file, so the check fails.
    EXPECT_FALSE(probe.canCreateAndDelete(folder.filePath(QStringLiteral("missing"))));
}

} // namespace
} // namespace tc
