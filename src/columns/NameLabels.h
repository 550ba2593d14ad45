#pragma once
#include "store/SelectionFiles.h"

#include <QString>

namespace tc {

struct App;

// Shows the current library's name on LibName (Right) or LibName2 (Centre), from
// LibNames.dat. When that file cannot be opened in the DataFolder, the DataFolder (and the
// ClipboardFolder in it) falls back to AppFolder + "Data/" for the rest of the run and the
// file is tried there once more.
void readLibraryName(App& app, Which which);
// Shows the current group's name on GroupName or GroupName2, from the GroupNames.dat of
// that column's library folder.
void readGroupName(App& app, Which which);

} // namespace tc
