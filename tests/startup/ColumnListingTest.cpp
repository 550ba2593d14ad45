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

} // namespace
} // namespace tc
