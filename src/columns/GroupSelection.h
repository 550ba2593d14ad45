#pragma once
#include "store/SelectionFiles.h"

namespace tc {

struct App;

// Points a group view at library `library` (its folder in the DataFolder) and remembers the
// choice in the view's library selection file. The column is not reloaded.
void selectLibrary(App& app, Which side, int library);
// Points a group view at group `group` of its library and remembers the choice in the
// library's group selection file of that view. The column is not reloaded.
void selectGroup(App& app, Which side, int group);

} // namespace tc
