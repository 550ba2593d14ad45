#include "startup/ColumnListing.h"

#include "store/SelectionFiles.h"
#include "store/StorePaths.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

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
        EXPECT_EQ(listColumn(f.app, column).value(), expected) << column.toStdString();
    EXPECT_FALSE(listColumn(f.app, "palette5").has_value());
}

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
    EXPECT_EQ(listColumn(f.app, "clipboard").value(), expected);
}

} // namespace
} // namespace tc
