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
    QList<ChooserMode> modes;
    f.dialogs.chooserAnswer = [&](ChooserState& chooser) {
        modes.append(chooser.mode());
        if (chooser.mode() == ChooserMode::LibraryRight)
            chooser.releasedOnNumber(4, ChooserButton::Left);
        else
            chooser.releasedOnItem(9, ChooserButton::Left);
    };
    chooseLibrary(f.app, Which::Right);
    EXPECT_EQ(modes, QList<ChooserMode>({ChooserMode::LibraryRight, ChooserMode::GroupRight}));
    EXPECT_EQ(f.app.groupView(Which::Right).library, 4);
    EXPECT_EQ(f.app.groupView(Which::Right).group, 9);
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
        ChooserMode mode;
    };
    const Case cases[] = {
        {"Ctrl+G", chooseGroupOfControlColumn, false, 0, 1, ChooserMode::GroupRight},
        {"Ctrl+G, centre column", chooseGroupOfControlColumn, true, 1, 1, ChooserMode::GroupCentre},
        {"Ctrl+L", chooseLibraryOfControlColumn, false, 0, 1, ChooserMode::LibraryRight},
        {"Ctrl+L, centre column", chooseLibraryOfControlColumn, true, 1, 1, ChooserMode::LibraryCentre},
        {"group header", [](App& a) { headerOpensGroupChooser(a, ColumnKind::Group); }, false, 0, 1,
         ChooserMode::GroupRight},
        {"palette header, two groups", [](App& a) { headerOpensGroupChooser(a, ColumnKind::Palette); }, true, 0, 1,
         ChooserMode::GroupCentre},
        {"palette header", [](App& a) { headerOpensGroupChooser(a, ColumnKind::Palette); }, false, 0, 0,
         ChooserMode::LibraryRight},
        {"clipboard header", [](App& a) { headerOpensGroupChooser(a, ColumnKind::Clipboard); }, true, 0, 0,
         ChooserMode::LibraryRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooserFixture f;
        f.app.edit.twoGroupsMode = c.twoGroups;
        f.app.edit.controlColumn = c.controlColumn;
        c.open(f.app);
        EXPECT_EQ(f.dialogs.choosers, c.choosers);
        EXPECT_EQ(f.dialogs.chooserMode, c.mode);
    }
}

TEST(ChooserFlowTest, AfterAHeaderChooserAFloatingColumnsProgramComesBack)
{
    ChooserFixture f;
    const WindowId target = f.windows.addWindow("editor");
    f.app.targets.pasteTarget = target;
    headerOpensGroupChooser(f.app, ColumnKind::Group);
    EXPECT_TRUE(f.windows.activations().isEmpty());
    f.app.onTop.column = 3;
    bool topMost = false;
    f.dialogs.chooserAnswer = [&](ChooserState& chooser) { topMost = chooser.topMost(); };
    headerOpensGroupChooser(f.app, ColumnKind::Group);
    EXPECT_TRUE(topMost);
    EXPECT_EQ(f.windows.activations(), QList<WindowId>({target}));
}

} // namespace
} // namespace tc
