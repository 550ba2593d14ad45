#pragma once
#include "core/ColumnKind.h"

namespace tc {

struct App;

// A drag (the App's drag record) ended on slot `slot` of display column `target`, or on its
// header or background (`slot` -1). Copies or moves clips as the drop rules say: single clips
// into empty slots, whole columns into the gaps of the target column.
void dropOnColumn(App& app, ColumnKind target, int slot);

} // namespace tc
