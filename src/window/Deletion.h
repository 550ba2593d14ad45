#pragma once
#include "store/SelectionFiles.h"

namespace tc {

struct App;

// Deletes what the drag record names: one clip (the clipboard closes its gap, other columns
// keep an empty slot), a whole column up to the transfer stop, or a library. A label is
// only cleared once its clip's files are really gone.
void deleteDragSource(App& app);

// Asks, then deletes the library of the group column (Right) or of the second group
// (Centre) with all its clips, blanks its name and shows the first library that has one.
void deleteLibrary(App& app, Which which);

} // namespace tc
