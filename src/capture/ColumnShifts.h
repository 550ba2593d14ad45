#pragma once
#include "store/FileSteps.h"

namespace tc {

class EditState;
struct ColumnMarks;
struct StoreFolders;

// A shift of the clipboard column comes in two parts: the clips' moves, which run as one
// change with the capture that needs the room (moveClipsSteps), and then the labels, which
// follow the files once every step is done.

// Every clipboard clip one slot down; the clip in slot 29 is lost. Makes room in slot 0.
[[nodiscard]] QList<ClipMove> shiftDownMoves(const StoreFolders& folders, const ColumnMarks& marks);
void shiftLabelsDown(EditState& edit, ColumnMarks& marks);
// Every clipboard clip one slot up; the clip in slot 0 is lost. Makes room in slot 29.
[[nodiscard]] QList<ClipMove> shiftUpMoves(const StoreFolders& folders);
void shiftLabelsUp(EditState& edit, ColumnMarks& marks);

} // namespace tc
