#pragma once
#include "store/SelectionFiles.h"

#include <QString>

namespace tc {

struct App;

// Shows the current library's name on the library label of a group view, from
// LibNames.dat. When that file cannot be opened in the DataFolder, the DataFolder (and the
// ClipboardFolder in it) falls back to AppFolder + "Data/" for the rest of the run, the
// user is told, and the file is tried there once more.
void readLibraryName(App& app, Which which);
// Shows the current group's name on the group label of a group view, from the
// GroupNames.dat of that view's library folder.
void readGroupName(App& app, Which which);

} // namespace tc
