#include "store/StoreFile.h"
#include "store/ClipFile.h"
#include "store/ClipThumbFile.h"
#include "store/NameFiles.h"
#include "store/SettingsRecord.h"
#include "store/StorePaths.h"
#include "support/FileBytes.h"
#ifndef _WIN32
#include "support/FileSizeLimit.h"
#endif
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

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

#ifndef _WIN32 // file modes are Linux's; Windows keeps access lists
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
#endif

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

#ifndef _WIN32 // a full disk is made with a file size limit (setrlimit), which Windows does not have
// Every file the store rewrites whole, written where the disk fills up part way: the writer
// says so, and the old file keeps every byte (a write buffered until a commit used to leave
// it empty), with no scratch file left beside it.
TEST(StoreFile, AWholeFileWriteThatRunsOutOfRoomKeepsTheOldFile)
{
    struct Case {
        const char* file;
        std::function<bool(const QString&)> write;
    };
    const QByteArray big(4000, 'n');
    const Case cases[] = {
        {"Any.dat", [&](const QString& p) { return writeWholeFile(p, big); }},
        {"ClipZarn.ini", [](const QString& p) { return saveSettings(QFileInfo(p).path(), SettingsRecord()); }},
        {"Clip3.img", [&](const QString& p) { return writeTextOnlyClipFile(p, big); }},
        {"Clip3.tmb", [&](const QString& p) { return writeClipThumbFile(p, big, captureTrailer("name")); }},
        {"GroupNames.dat", [](const QString& p) { return writeNameFile(p, {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder dir;
        dir.write(c.file, "the old bytes");
        bool written = true;
        {
            test::FileSizeLimit limit(100);
            written = c.write(dir.file(c.file));
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(dir.read(c.file), "the old bytes");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{c.file});
        // With room again the same write goes through.
        EXPECT_TRUE(c.write(dir.file(c.file)));
        EXPECT_NE(dir.read(c.file), "the old bytes");
    }
}
#endif

#ifndef _WIN32 // a full disk is made with a file size limit (setrlimit), which Windows does not have
TEST(StoreFile, AnAppendThatRunsOutOfRoomIsReported)
{
    TempFolder dir;
    dir.write("Thumb.tmb", QByteArray(90, 'j'));
    {
        test::FileSizeLimit limit(100);
        EXPECT_FALSE(appendToStoreFile(dir.file("Thumb.tmb"), QByteArray(50, ' ')));
    }
    EXPECT_TRUE(appendToStoreFile(dir.file("Thumb.tmb"), "name"));
    EXPECT_TRUE(dir.read("Thumb.tmb").endsWith("name"));
    EXPECT_FALSE(appendToStoreFile(dir.file("Missing.tmb"), "name")) << "an append never creates a file";
}
#endif

#ifndef _WIN32 // file modes are Linux's; Windows keeps access lists
// The store holds what the user copied: other users of the machine may not read it, whatever
// the process's umask.
TEST(StoreFile, WhatTheStoreCreatesIsPrivate)
{
    TempFolder dir;
    const mode_t oldMask = ::umask(022);
    createFolder(dir.file("Data/Lib7"));
    EXPECT_TRUE(writeWholeFile(dir.file("Data/Names.dat"), "n"));
    QFile opened;
    EXPECT_TRUE(openStoreFile(opened, dir.file("Data/Clip0.img")));
    ::umask(oldMask);
    EXPECT_EQ(test::fileMode(dir.file("Data")), 0700u);
    EXPECT_EQ(test::fileMode(dir.file("Data/Lib7")), 0700u);
    EXPECT_EQ(test::fileMode(dir.file("Data/Names.dat")), 0600u);
    EXPECT_EQ(test::fileMode(dir.file("Data/Clip0.img")), 0600u);
}
#endif

TEST(StoreFile, LeftoversOfInterruptedWritesAreRemovedAndNothingElse)
{
    TempFolder dir;
    for (const char* name : {"ClipZarn.ini.new", "Clip3.tmb.new", "Group3.12.new", "ClipZarn.ini", "Clip3.tmb",
                             "new", "Capture.tmp"})
        dir.write(name, "x");
    dir.write("Lib0/Group1.1.new", "x");
    dir.write("Kept.new/Clip0.img", "x");
    removeWriteLeftovers(dir.path());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"Capture.tmp", "Clip3.tmb", "ClipZarn.ini", "new"}));
    EXPECT_TRUE(dir.exists("Lib0/Group1.1.new")) << "one folder at a time";
    EXPECT_TRUE(dir.exists("Kept.new/Clip0.img")) << "a folder is no leftover";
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
