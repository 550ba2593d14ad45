#pragma once
#include "core/ColumnKind.h"

namespace tc {

struct App;

// Two-groups mode with both views on the same group of the same library.
[[nodiscard]] bool groupViewsShowOneGroup(const App& app);
// After a change to one group view (`changed`: the group column, or the palette column while
// it shows the second group): when both views show the same group of the same library, the
// other view is reloaded from the store so that both show the same clips.
void syncGroupViews(App& app, ColumnKind changed);

} // namespace tc
