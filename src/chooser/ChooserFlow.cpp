#include "chooser/ChooserFlow.h"

#include "chooser/ChooserState.h"
#include "columns/ColumnLoading.h"
#include "columns/NameLabels.h"
#include "core/App.h"
#include "core/ModalDialogs.h"
#include "platform/WindowSystem.h"

namespace tc {
namespace {

Which other(Which which)
{
    return which == Which::Right ? Which::Centre : Which::Right;
}

Which controlColumnView(const App& app)
{
    return app.edit.controlColumn == 1 ? Which::Centre : Which::Right;
}

} // namespace

void chooseGroup(App& app, Which which)
{
    ChooserState chooser(app, which == Which::Right ? ChooserMode::GroupRight : ChooserMode::GroupCentre);
    app.dialogs->chooseLibraryOrGroup(chooser);
    chooser.apply();
    readGroupName(app, which);
    readGroupName(app, other(which));
    refreshNamePanels(app);
}

void chooseLibrary(App& app, Which which)
{
    ChooserState chooser(app, which == Which::Right ? ChooserMode::LibraryRight : ChooserMode::LibraryCentre);
    app.dialogs->chooseLibraryOrGroup(chooser);
    chooser.apply();
    readLibraryName(app, which);
    readGroupName(app, which);
    readLibraryName(app, other(which));
    refreshNamePanels(app);
    if (chooser.groupChooserRequested())
        chooseGroup(app, which);
}

void chooseGroupOfControlColumn(App& app)
{
    chooseGroup(app, controlColumnView(app));
}

void chooseLibraryOfControlColumn(App& app)
{
    chooseLibrary(app, controlColumnView(app));
}

void headerOpensGroupChooser(App& app, ColumnKind column)
{
    if (column == ColumnKind::Group)
        chooseGroup(app, Which::Right);
    else if (column == ColumnKind::Palette && app.edit.twoGroupsMode)
        chooseGroup(app, Which::Centre);
    else
        return;
    if (app.onTopColumn != 0 && app.pasteTarget != 0)
        app.platform.windows->restoreAndActivate(app.pasteTarget);
}

} // namespace tc
