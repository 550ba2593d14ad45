#include "startup/ColumnListing.h"

#include "core/StorePreparation.h"
#include "store/SelectionFiles.h"
#include "store/SettingsRecord.h"
#include "store/StorePaths.h"
#include "support/AppFixture.h"
#include "support/LittleEndian.h"

#include <QDirIterator>
#include <climits>
#include <gtest/gtest.h>
#include <map>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <tuple>

namespace tc {
namespace {

#ifndef _WIN32 // file modes and nanosecond times are Linux's
// Every file and folder under `root`: mode, size, modification time (ns) and bytes.
using FolderSnapshot = std::map<QString, std::tuple<mode_t, qint64, qint64, QByteArray>>;

FolderSnapshot snapshotOf(const QString& root)
{
    FolderSnapshot snapshot;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList paths{root};
    while (it.hasNext())
        paths << it.next();
    for (const QString& path : paths) {
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        QFile file(path);
        const QByteArray bytes = S_ISREG(info.st_mode) && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        snapshot[path] = {info.st_mode, qint64(info.st_size),
                          qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, bytes};
    }
    return snapshot;
}
#endif

TEST(ColumnListing, ListsEachColumnAsTheWindowShowsIt)
{
    test::AppFixture f;
    const QString clips = f.app.folders.clipboard;
    f.folder.write("Data/Clips/Clip0.img", "x");
    f.folder.write("Data/Clips/Clip2.img", "x");
    test::AppFixture::writeThumb(clipboardClipPaths(clips, 0).thumbFile, "first");
    test::AppFixture::writeThumb(clipboardClipPaths(clips, 2).thumbFile, "third", 0x0000FF);
    test::AppFixture::writeThumb(paletteClipPaths(clips, 1, 4).thumbFile, "in palette 2", 0x123456);
    test::AppFixture::writeThumb(paletteClipPaths(clips, 4, 29).thumbFile, "p4");
    const QString lib3 = libraryFolderOf(f.app.folders.data, 3);
    writeSelection(librarySelectionPath(f.app.folders.data, Which::Right), 3);
    QDir().mkpath(lib3);
    writeSelection(groupSelectionPath(lib3, Which::Right), 12);
    test::AppFixture::writeThumb(groupClipPaths(lib3, 12, 7).thumbFile, "grouped");

    const std::pair<QString, QStringList> cases[] = {
        {"clipboard", {"0\tfirst\t0x00FFFFFF", "1\t\t0x00FFFFFF", "2\tthird\t0x000000FF"}},
        {"palette1", {}},
        {"palette2", {"4\tin palette 2\t0x00FFFFFF"}}, // not a highlight colour: stays white
        {"palette4", {"29\tp4\t0x00FFFFFF"}},
        {"group", {"7\tgrouped\t0x00FFFFFF"}},
    };
    for (const auto& [column, expected] : cases)
        EXPECT_EQ(listColumn(f.app.folders.app, column).value(), expected) << column.toStdString();
    EXPECT_FALSE(listColumn(f.app.folders.app, "palette5").has_value());
}

#ifndef _WIN32 // named pipes, sockets and devices under a file name exist on Linux only; QFile::link makes a shortcut file on Windows, not a symbolic link
// A saved folder that cannot hold the store: the start tells the user and takes AppFolder/Data/,
// and a listing reads the clips the window shows.
TEST(ColumnListing, AStartAndAListingTakeTheSameFolderWhenTheSavedOneCannotHoldTheStore)
{
    test::AppFixture f;
    f.folder.write("Data/Clips/Clip0.img", "x");
    test::AppFixture::writeThumb(clipboardClipPaths(f.app.folders.clipboard, 0).thumbFile, "in the default");
    const QString base = QDir::cleanPath(f.folder.path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(base + "/pipe").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/", base + "/to-root"));
    ASSERT_TRUE(QFile::link(base + "/nowhere", base + "/dangling"));
    ASSERT_TRUE(QDir().mkdir(base + "/Existing"));
    struct Case {
        const char* what;
        QString saved;
        bool usable;
    };
    const Case cases[] = {
        {"named pipe", base + "/pipe", false},
        {"plain file", base + "/ClipZarn.ini", false},
        {"under a plain file", base + "/ClipZarn.ini/Clips", false},
        {"link to the root", base + "/to-root", false},
        {"link to nowhere", base + "/dangling", false},
        {"existing folder", base + "/Existing", true},
        {"missing folder", base + "/Missing/Clips", true},
    };
    for (const Case& c : cases) {
        SettingsRecord settings = f.app.settings;
        settings.dataFolderPath = c.saved.toUtf8();
        ASSERT_TRUE(saveSettings(f.folder.path(), settings));
        f.notice.warned.clear();
        prepareStore(f.app, f.windows.screenSizeTwips());
        const QString expected = c.usable ? c.saved + "/" : f.folder.file("Data/");
        EXPECT_EQ(f.app.folders.data, expected) << c.what;
        EXPECT_EQ(listColumn(f.app.folders.app, "clipboard").value(),
                  c.usable ? QStringList() : QStringList{"0\tin the default\t0x00FFFFFF"})
            << c.what;
        EXPECT_EQ(f.notice.warned.size(), c.usable ? 0 : 1) << c.what;
        if (!c.usable && !f.notice.warned.isEmpty()) {
            EXPECT_TRUE(f.notice.warned[0].text.contains(c.saved)) << c.what;
            EXPECT_EQ(listingFolderNote(f.app.folders.app), f.notice.warned[0].text) << c.what;
        }
        if (c.usable)
            EXPECT_EQ(listingFolderNote(f.app.folders.app), QString()) << c.what;
    }
    EXPECT_TRUE(QFileInfo(base + "/Missing/Clips/Clips").isDir()) << "the start makes a missing folder";
}
#endif

#ifndef _WIN32 // the snapshot above
// A running program may be changing the store while a listing reads it: the listing creates,
// converts and corrects nothing, yet shows what a start would show, old files included.
TEST(ColumnListing, ListsAStoreThatAStartWouldChangeAndLeavesItAsItWas)
{
    test::TempFolder folder;
    const QString clips = folder.file("Data/Clips/");
    folder.write("Data/Clips/Clip1.img", "x"); // no companion files
    folder.write("Data/Clips/Clip2.img", "x");
    QDir().mkpath(clips);
    test::AppFixture::writeThumb(clips + "Clip2.tmb", "third");
    test::AppFixture::writeThumb(clips + "Key3.tmb", "old palette 2", 0x0000FF);
    test::AppFixture::writeThumb(clips + "key4.tmb", "old, any case");
    test::AppFixture::writeThumb(clips + "Key5.tmb", "old, name taken");
    test::AppFixture::writeThumb(clips + "1Pal5.tmb", "new");
    test::AppFixture::writeThumb(clips + "Pal6.tmb", "old palette 1");
    folder.write("Data/LastLib.dat", test::le16(0) + test::le16(2)); // the old 4-byte form
    QDir().mkpath(folder.file("Data/Lib2"));
    folder.write("Data/Lib2/LastGroup.dat", test::le16(7));
    test::AppFixture::writeThumb(folder.file("Data/Lib2/Thumb7.4"), "grouped");
    const FolderSnapshot before = snapshotOf(folder.path());

    std::map<QString, QStringList> listed;
    for (const QString& column : kListableColumns)
        listed[column] = listColumn(folder.path(), column).value();
    EXPECT_EQ(snapshotOf(folder.path()), before);
    EXPECT_EQ(listed["clipboard"], QStringList({"0\t\t0x00FFFFFF", "1\t\t0x00FFFFFF", "2\tthird\t0x00FFFFFF"}));
    EXPECT_EQ(listed["palette1"], QStringList({"6\told palette 1\t0x00FFFFFF"}));
    EXPECT_EQ(listed["palette2"], QStringList({"3\told palette 2\t0x000000FF", "4\told, any case\t0x00FFFFFF",
                                               "5\tnew\t0x00FFFFFF"}));
    EXPECT_EQ(listed["group"], QStringList({"4\tgrouped\t0x00FFFFFF"}));

    // What the program shows after its start prepared the store is what was listed.
    App app{Platform{}};
    app.folders.app = folder.path();
    prepareStore(app, QSize(INT_MAX / 2, INT_MAX / 2));
    for (const QString& column : kListableColumns)
        EXPECT_EQ(listColumn(folder.path(), column).value(), listed[column]) << column.toStdString();
}
#endif

// A listing goes to a terminal or a script: no name may reach it as a control sequence or
// split its line, and ordinary names are printed as they are.
TEST(ColumnListing, ControlCharactersInNamesAreEscaped)
{
    const std::pair<QByteArray, QString> names[] = {
        {"caf\xC3\xA9 \xE6\x97\xA5 two  spaces", QString::fromUtf8("caf\xC3\xA9 \xE6\x97\xA5 two  spaces")},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"one\r\ntwo", "one\\r\\ntwo"},
        {"tab\there", "tab\\there"},
        {QByteArray("nul\0end", 7), "nul\\x00end"},
        {"bell\x07 del\x7f", "bell\\x07 del\\x7f"},
        {"c1 \xC2\x9B", "c1 \\x9b"},
        {"C:\\x1b", "C:\\\\x1b"}, // a backslash of the name stays told apart from an escape
    };
    test::AppFixture f;
    QStringList expected;
    for (int slot = 0; slot < int(std::size(names)); ++slot) {
        f.folder.write(QStringLiteral("Data/Clips/Clip%1.img").arg(slot), "x");
        test::AppFixture::writeThumb(clipboardClipPaths(f.app.folders.clipboard, slot).thumbFile, names[slot].first);
        expected << QStringLiteral("%1\t%2\t0x00FFFFFF").arg(slot).arg(names[slot].second);
    }
    EXPECT_EQ(listColumn(f.app.folders.app, "clipboard").value(), expected);
}

} // namespace
} // namespace tc
