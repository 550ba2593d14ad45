/*
 * Checks migratePaletteFiles on a folder of clip files. Names starting with Key in any case are
 * renamed to start with 1Pal, and names starting with Pal get a 0 put in front; the rest of the
 * name and the contents stay. Files already carrying the digit, or with other names, are
 * untouched. A rename whose target exists is skipped without stopping the others.
 */
#include "store/SelectionFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using test::TempFolder;

QStringList filesIn(const TempFolder& dir)
{
    // Sorted case-sensitively, so the comparison does not depend on the order in which the folder
    // lists its files.
    QStringList names = QDir(dir.path()).entryList(QDir::Files);
    names.sort(Qt::CaseSensitive);
    return names;
}

TEST(PaletteMigration, OldKeyAndPalNamesBecomePalettesOneAndZero)
{
    TempFolder clips;
    // Each file holds its own old name, so contents show which file a new name came from.
    for (const char* name : {"Key3.img", "Key3.tmb", "Pal3.img", "KEY4.IMG", "pal5.tmb", "0Pal6.img", "Clip1.img"})
        clips.write(name, name);
    migratePaletteFiles(clips.path());
    EXPECT_EQ(filesIn(clips), (QStringList{"0Pal3.img", "0Pal6.img", "0pal5.tmb", "1Pal3.img", "1Pal3.tmb",
                                           "1Pal4.IMG", "Clip1.img"}));
    EXPECT_EQ(clips.read("1Pal3.img"), "Key3.img");
    EXPECT_EQ(clips.read("0Pal3.img"), "Pal3.img");
}

TEST(PaletteMigration, ATakenNameKeepsTheOldFileAndTheOthersGoOn)
{
    TempFolder clips;
    clips.write("1Pal7.img", "new");
    clips.write("Key7.img", "old");
    clips.write("Key8.img", "eight");
    migratePaletteFiles(clips.path());
    EXPECT_EQ(clips.read("1Pal7.img"), "new");
    // The old file stays when its new name is already taken.
    EXPECT_EQ(clips.read("Key7.img"), "old");
    EXPECT_EQ(clips.read("1Pal8.img"), "eight");
}

} // namespace
} // namespace tc
