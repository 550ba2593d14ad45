/*
 * Drives the library and group choosers through the flows that keys and column headers open. A
 * fake dialog runs its chooserAnswer callback each time a chooser is shown and acts on the
 * ChooserState in place of a user. The tests then check the chooser captions, how many choosers
 * opened, the group view and edit state left behind, and which windows were activated.
 */
#include "chooser/ChooserFlow.h"

#include "chooser/ChooserFixture.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "core/OnTopState.h"
#include "core/TargetWindows.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

using test::ChooserFixture;

TEST(ChooserFlowTest, ALibraryPickedByItsNumberGoesOnToItsGroups)
{
    ChooserFixture f;
    f.nameRecord(f.libNames(), 4, "Four");
    QStringList captions;
    // The same callback answers both steps: it picks library 4 by its number and then group 9 as
    // an item, each with the left button.
    f.dialogs.chooserAnswer = [&](ChooserState& chooser) {
        captions.append(chooser.caption());
        if (chooser.listsLibraries())
            chooser.releasedOnNumber(4, ChooserButton::Left);
        else
            chooser.releasedOnItem(9, ChooserButton::Left);
    };
    chooseLibrary(f.app, Which::Right);
    EXPECT_EQ(captions, QStringList({" Tamber Clips - Selecting library for right column",
                                     " Tamber Clips - Selecting group for right column"}));
    EXPECT_EQ(f.app.groupView(Which::Right).library, 4);
    EXPECT_EQ(f.app.groupView(Which::Right).group, 9);
    // Library 4 has a name record, so its name shows. Group 9 has none, so its header falls back
    // to Untitled.
    EXPECT_EQ(f.app.edit.showLibName.caption, "Four");
    EXPECT_EQ(f.app.edit.column(ColumnKind::Group).header.caption, "Untitled");
}

TEST(ChooserFlowTest, KeysAndHeadersOpenTheChooserOfTheirView)
{
    struct Case {
        const char* what;
        void (*open)(App&);
        bool twoGroups;
        qint16 controlColumn;
        int choosers;
        QString selecting; // what the chooser's title says it selects
    };
    // The palette header opens a chooser only in two-groups mode, where it targets the centre
    // column, and the clipboard header never opens one. controlColumn 1 moves Ctrl+G and Ctrl+L to
    // the centre column.
    const Case cases[] = {
        {"Ctrl+G", chooseGroupOfControlColumn, false, 0, 1, "group for right column"},
        {"Ctrl+G, centre column", chooseGroupOfControlColumn, true, 1, 1, "group for centre column"},
        {"Ctrl+L", chooseLibraryOfControlColumn, false, 0, 1, "library for right column"},
        {"Ctrl+L, centre column", chooseLibraryOfControlColumn, true, 1, 1, "library for centre column"},
        {"group header", [](App& a) { headerOpensGroupChooser(a, ColumnKind::Group); }, false, 0, 1,
         "group for right column"},
        {"palette header, two groups", [](App& a) { headerOpensGroupChooser(a, ColumnKind::Palette); }, true, 0, 1,
         "group for centre column"},
        {"palette header", [](App& a) { headerOpensGroupChooser(a, ColumnKind::Palette); }, false, 0, 0, {}},
        {"clipboard header", [](App& a) { headerOpensGroupChooser(a, ColumnKind::Clipboard); }, true, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooserFixture f;
        f.app.edit.twoGroupsMode = c.twoGroups;
        f.app.edit.controlColumn = c.controlColumn;
        QString caption;
        f.dialogs.chooserAnswer = [&caption](ChooserState& chooser) { caption = chooser.caption(); };
        c.open(f.app);
        EXPECT_EQ(f.dialogs.choosers, c.choosers);
        // An empty caption stands for no chooser having been shown.
        EXPECT_EQ(caption,
                  c.selecting.isEmpty() ? QString() : " Tamber Clips - Selecting " + c.selecting);
    }
}

TEST(ChooserFlowTest, AfterAHeaderChooserAFloatingColumnsProgramComesBack)
{
    ChooserFixture f;
    const WindowId target = f.windows.addWindow("editor");
    f.app.targets.pasteTarget = target;
    headerOpensGroupChooser(f.app, ColumnKind::Group);
    // Before onTop.column is set, no window is activated after the chooser closes.
    EXPECT_TRUE(f.windows.activations().isEmpty());
    // Once onTop.column is set to 3, the chooser is shown top-most and the paste target window is
    // activated afterwards.
    f.app.onTop.column = 3;
    bool topMost = false;
    f.dialogs.chooserAnswer = [&](ChooserState& chooser) { topMost = chooser.topMost(); };
    headerOpensGroupChooser(f.app, ColumnKind::Group);
    EXPECT_TRUE(topMost);
    EXPECT_EQ(f.windows.activations(), QList<WindowId>({target}));
}

} // namespace
} // namespace tc
