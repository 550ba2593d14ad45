#pragma once
#include "core/ColumnKind.h"
#include "store/SelectionFiles.h"

namespace tc {

struct App;

// A click on the group name of a group view: the group chooser of that view, then its
// names read again.
void chooseGroup(App& app, Which which);
// A click on the library name of a group view: the library chooser, then the names read
// again; a number picked in it goes on to the group chooser of the chosen library.
void chooseLibrary(App& app, Which which);
// Ctrl+G and Ctrl+L: the choosers of the view the browsing panel acts on.
void chooseGroupOfControlColumn(App& app);
void chooseLibraryOfControlColumn(App& app);
// A right click on the group column's header, or on the palette column's header in
// two-groups mode, opens that view's group chooser; afterwards a floating column's working
// program comes back to the front. Other headers do nothing here.
void headerOpensGroupChooser(App& app, ColumnKind column);

} // namespace tc
