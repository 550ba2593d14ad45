/*
 * Keeps the two group views in step when both show one group of one library. A change in either
 * view's column reloads the other view from the store.
 */
#include "columns/GroupSync.h"

#include "columns/ColumnLoading.h"
#include "core/App.h"
#include "core/EditState.h"
#include "core/GroupView.h"

namespace tc {

bool groupViewsShowOneGroup(const App& app)
{
    return app.edit.twoGroupsMode && app.groupView(Which::Right).showsSameGroupAs(app.groupView(Which::Centre));
}

void syncGroupViews(App& app, ColumnKind changed)
{
    if (!groupViewsShowOneGroup(app))
        return;
    // Only the side whose column changed matches, and its opposite is reloaded; any other column
    // reloads nothing.
    for (const Which side : kBothSides)
        if (groupViewColumn(side) == changed)
            loadGroupView(app, otherSide(side));
}

} // namespace tc
