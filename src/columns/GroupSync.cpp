#include "columns/GroupSync.h"

#include "columns/ColumnLoading.h"
#include "core/App.h"

namespace tc {

void syncGroupViews(App& app, ColumnKind changed)
{
    const bool sameGroup = app.edit.twoGroupsMode && app.settings.library == app.settings.library2
        && app.currentGroup == app.currentGroup2;
    if (!sameGroup)
        return;
    if (changed == ColumnKind::Group)
        loadSecondGroup(app);
    else if (changed == ColumnKind::Palette)
        loadGroupColumn(app);
}

} // namespace tc
