#include "store/StoreFile.h"
#include "store/StorePaths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using test::TempFolder;

TEST(StoreFile, OpenCreatesAMissingFileEmpty)
{
    TempFolder dir;
    QFile file;
    ASSERT_TRUE(openStoreFile(file, dir.file("New.dat")));
    EXPECT_TRUE(file.isWritable());
    EXPECT_EQ(file.size(), 0);
}

TEST(StoreFile, OpenMakesAReadOnlyFileWritableAndKeepsItsContent)
{
    TempFolder dir;
    dir.write("Old.dat", "abc");
    QFile::setPermissions(dir.file("Old.dat"), QFileDevice::ReadOwner);
    QFile file;
    ASSERT_TRUE(openStoreFile(file, dir.file("Old.dat")));
    EXPECT_TRUE(QFile::permissions(dir.file("Old.dat")) & QFileDevice::WriteOwner);
    EXPECT_EQ(file.readAll(), "abc");
}

TEST(StoreFile, OpenFailsInAMissingFolderAndLeavesTheFileClosed)
{
    TempFolder dir;
    QFile file;
    EXPECT_FALSE(openStoreFile(file, dir.file("Missing/File.dat")));
    EXPECT_FALSE(file.isOpen());
}

TEST(StoreFile, CreateFolderMakesParentsAndAcceptsAnExistingFolder)
{
    TempFolder dir;
    createFolder(dir.file("Data/Lib7"));
    createFolder(dir.file("Data/Lib7"));
    EXPECT_TRUE(QFileInfo(dir.file("Data/Lib7")).isDir());
}

TEST(StoreFile, WriteWholeFileReplacesContentOrReportsFailure)
{
    TempFolder dir;
    dir.write("Names.dat", "old content");
    EXPECT_TRUE(writeWholeFile(dir.file("Names.dat"), "new"));
    EXPECT_EQ(dir.read("Names.dat"), "new");
    EXPECT_FALSE(writeWholeFile(dir.file("Missing/Names.dat"), "new"));
}

TEST(StoreFile, DeleteIgnoresAMissingFile)
{
    TempFolder dir;
    dir.write("Clip0.img", "x");
    deleteStoreFile(dir.file("Clip0.img"));
    deleteStoreFile(dir.file("Clip0.img"));
    EXPECT_FALSE(dir.exists("Clip0.img"));
}

TEST(StorePaths, NamesOfFoldersAndClipFiles)
{
    EXPECT_EQ(clipboardFolderOf("/d/Data"), "/d/Data/Clips/");
    EXPECT_EQ(libraryFolderOf("/d/Data/", 7), "/d/Data/Lib7/");
    EXPECT_EQ(clipboardClipPaths("/c/", 12).clipFile, "/c/Clip12.img");
    EXPECT_EQ(clipboardClipPaths("/c/", 12).thumbFile, "/c/Clip12.tmb");
    EXPECT_EQ(paletteClipPaths("/c/", 0, 7).thumbFile, "/c/0Pal7.tmb");
    EXPECT_EQ(paletteClipPaths("/c/", kPalette4, 29).clipFile, "/c/4Pal29.img");
    EXPECT_EQ(groupClipPaths("/d/Lib0/", 3, 12).clipFile, "/d/Lib0/Group3.12");
    EXPECT_EQ(groupClipPaths("/d/Lib0/", 3, 12).thumbFile, "/d/Lib0/Thumb3.12");
}

} // namespace
} // namespace tc
