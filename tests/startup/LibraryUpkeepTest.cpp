#include "chooser/ChooserState.h"
#include "columns/ColumnLoading.h"
#include "columns/GroupSelection.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "startup/LibrarySweep.h"
#include "startup/StartupSequence.h"
#include "store/NameFiles.h"
#include "support/AppFixture.h"
#include "support/FileBytes.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tc {
namespace {

constexpr int kNamedGroup = 4;

// A library folder as a crash and an earlier version leave it: the scratch file of a write
// cut short, a folder others may read, the group names in the old 6000-byte form (group 4
// named "Work"), and group 4 chosen in both views.
struct UntidyLibrary {
    test::AppFixture& f;
    int library;

    QString folder() const { return libraryFolderOf(f.app.folders.data, library); }
    QString leftover() const { return folder() + "Group3.12.new"; }

    void lay() const
    {
        QByteArray oldNames;
        for (int i = 0; i < 100; ++i)
            oldNames += QByteArray(i == kNamedGroup ? "Work" : "").leftJustified(58, ' ')
                      + QByteArray::number(i).rightJustified(2, ' ');
        test::writeFile(folder() + kGroupNamesFile, oldNames);
        test::writeFile(leftover(), "half a clip");
        for (const Which side : kBothSides)
            writeSelection(groupSelectionPath(folder(), side), kNamedGroup);
        ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0755), 0);
    }
    bool untouched() const
    {
        return QFile::exists(leftover()) && test::fileMode(folder()) == 0755u
            && QFileInfo(folder() + kGroupNamesFile).size() == 6000;
    }
    void expectTidy(const std::string& what) const
    {
        EXPECT_FALSE(QFile::exists(leftover())) << what;
        EXPECT_EQ(test::fileMode(folder()), 0700u) << what;
        EXPECT_EQ(QFileInfo(folder() + kGroupNamesFile).size(), kNameFileSize) << what;
    }
};

// What the program does up to its window: the store prepared and tidied, the columns read.
void start(test::AppFixture& f)
{
    prepareStore(f.app, f.windows.screenSizeTwips());
    tidyStore(f.app);
    loadAllColumns(f.app);
}

// A start looks only at the libraries it shows (library 0 in both views here); another one
// is tidied when it is opened, before anything in it is read: the group name shown comes from
// the converted name file.
TEST(LibraryUpkeep, AStartTidiesOnlyTheShownLibrariesAnotherWhenItIsOpened)
{
    test::AppFixture f;
    const UntidyLibrary shown{f, 0};
    const UntidyLibrary other{f, 7};
    shown.lay();
    other.lay();

    start(f);
    shown.expectTidy("shown at start");
    EXPECT_EQ(f.app.groupView(Which::Right).groupName.caption, "Work");
    EXPECT_TRUE(other.untouched()) << "a library not shown is not looked at";

    selectLibrary(f.app, Which::Right, 7);
    other.expectTidy("opened");
    loadGroupColumn(f.app);
    EXPECT_EQ(f.app.groupView(Which::Right).groupName.caption, "Work");
}

// Every way into a library folder tidies it before its names and clips are read.
TEST(LibraryUpkeep, EveryWayOfOpeningALibraryTidiesItBeforeItIsRead)
{
    struct Case {
        const char* what;
        Which side;
        std::function<void(test::AppFixture&)> open;
    };
    const auto chooseLibrary = [](ChooserMode mode) {
        return [mode](test::AppFixture& f) {
            ChooserState chooser(f.app, mode);
            chooser.releasedOnItem(7, ChooserButton::Left);
            chooser.apply();
        };
    };
    const Case cases[] = {
        {"group column's library picked", Which::Right,
         [](test::AppFixture& f) {
             selectLibrary(f.app, Which::Right, 7);
             loadGroupColumn(f.app);
         }},
        {"second group's library picked", Which::Centre,
         [](test::AppFixture& f) {
             selectLibrary(f.app, Which::Centre, 7);
             loadSecondGroup(f.app);
         }},
        {"right library chooser", Which::Right, chooseLibrary(ChooserMode::LibraryRight)},
        {"centre library chooser", Which::Centre, chooseLibrary(ChooserMode::LibraryCentre)},
        {"library of the settings at start", Which::Right,
         [](test::AppFixture& f) {
             writeSelection(librarySelectionPath(f.app.folders.data, Which::Right), 7);
             loadAllColumns(f.app);
         }},
    };
    for (const Case& c : cases) {
        test::AppFixture f;
        start(f);
        const UntidyLibrary library{f, 7};
        library.lay();
        c.open(f);
        library.expectTidy(c.what);
        EXPECT_EQ(f.app.groupView(c.side).groupName.caption, "Work") << c.what;
    }
}

// A run tidies a folder once; a library moved by the chooser onto a number whose folder was
// tidied earlier in the run (and deleted since) brings its own state along, so it is tidied
// before the move.
TEST(LibraryUpkeep, ALibraryMovedOntoANumberTidiedBeforeIsTidiedToo)
{
    test::AppFixture f;
    start(f);
    ASSERT_TRUE(QDir().mkpath(libraryFolderOf(f.app.folders.data, 5)));
    selectLibrary(f.app, Which::Right, 5);
    loadGroupColumn(f.app);
    selectLibrary(f.app, Which::Right, 0);
    loadGroupColumn(f.app);
    ASSERT_TRUE(QDir(libraryFolderOf(f.app.folders.data, 5)).removeRecursively());
    const UntidyLibrary moved{f, 3};
    moved.lay();

    ChooserState chooser(f.app, ChooserMode::LibraryRight);
    ASSERT_TRUE(chooser.dropped(3, 5));
    selectLibrary(f.app, Which::Right, 5);
    loadGroupColumn(f.app);
    UntidyLibrary{f, 5}.expectTidy("moved");
    EXPECT_EQ(f.app.groupView(Which::Right).groupName.caption, "Work");
}

// What no one opens is tidied after the start, one library at a time, so that every leftover
// goes in the end.
TEST(LibraryUpkeep, TheSweepAfterTheStartTidiesEveryLibrary)
{
    test::AppFixture f;
    const UntidyLibrary first{f, 7};
    const UntidyLibrary last{f, kLibraries - 1};
    first.lay();
    last.lay();
    start(f);
    ASSERT_TRUE(first.untouched());

    LibrarySweep sweep(f.app);
    int steps = 1;
    while (sweep.step())
        ++steps;
    EXPECT_EQ(steps, kLibraries);
    EXPECT_FALSE(sweep.step());
    first.expectTidy("first");
    last.expectTidy("last");
}

} // namespace
} // namespace tc
