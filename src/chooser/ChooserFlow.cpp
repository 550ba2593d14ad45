/*
 * Runs the library and group chooser dialogs for the right or centre group view. Each creates a
 * ChooserState in the mode for that side and hands it to the modal dialog. It then calls apply()
 * and re-reads names before refreshing the name panels. A library choice can lead straight on to
 * the group chooser for the same side.
 */
#include "chooser/ChooserFlow.h"

#include "chooser/ChooserState.h"
#include "columns/ColumnLoading.h"
#include "columns/NameLabels.h"
#include "core/App.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "core/ModalDialogs.h"
#include "core/OnTopState.h"
#include "core/TargetWindows.h"
#include "platform/WindowSystem.h"

namespace tc {

void chooseGroup(App& app, Which which)
{
    ChooserState chooser(app, which == Which::Right ? ChooserMode::GroupRight : ChooserMode::GroupCentre);
    app.dialogs->chooseLibraryOrGroup(chooser);
    chooser.apply();
    // The group names of both sides are read again, not only the chosen one.
    readGroupName(app, which);
    readGroupName(app, otherSide(which));
    refreshNamePanels(app);
}

void chooseLibrary(App& app, Which which)
{
    ChooserState chooser(app, which == Which::Right ? ChooserMode::LibraryRight : ChooserMode::LibraryCentre);
    app.dialogs->chooseLibraryOrGroup(chooser);
    chooser.apply();
    readLibraryName(app, which);
    // The chosen side gets its library and group names re-read; the other side only its library
    // name.
    readGroupName(app, which);
    readLibraryName(app, otherSide(which));
    refreshNamePanels(app);
    // The group chooser runs only after the library's names are refreshed, on the same side.
    if (chooser.groupChooserRequested())
        chooseGroup(app, which);
}

void chooseGroupOfControlColumn(App& app)
{
    chooseGroup(app, controlledSide(app.edit));
}

void chooseLibraryOfControlColumn(App& app)
{
    chooseLibrary(app, controlledSide(app.edit));
}

void headerOpensGroupChooser(App& app, ColumnKind column)
{
    // The palette header maps to the centre view only in two-groups mode. Any other header returns
    // before the window step below.
    if (column == ColumnKind::Group)
        chooseGroup(app, Which::Right);
    else if (column == ColumnKind::Palette && app.edit.twoGroupsMode)
        chooseGroup(app, Which::Centre);
    else
        return;
    // Only when a column is floating on top and a paste target is known is that window restored
    // and activated.
    if (app.onTop.column != 0 && app.targets.pasteTarget != 0)
        app.platform.windows->restoreAndActivate(app.targets.pasteTarget);
}

} // namespace tc
