/*
 * Records a group view's choice of library or group, both in the view and in the matching
 * selection file. The group selection file lives in the view's current folder, so when both
 * change, selectLibrary must run before selectGroup.
 */
#include "columns/GroupSelection.h"

#include "core/App.h"
#include "core/GroupView.h"

namespace tc {

void selectLibrary(App& app, Which side, int library)
{
    app.groupView(side).setLibrary(app.folders.data, library, app.libraryUpkeep);
    writeSelection(librarySelectionPath(app.folders.data, side), qint16(library));
}

void selectGroup(App& app, Which side, int group)
{
    GroupView& view = app.groupView(side);
    view.group = qint16(group);
    writeSelection(groupSelectionPath(view.folder, side), view.group);
}

} // namespace tc
