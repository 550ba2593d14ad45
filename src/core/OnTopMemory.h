#pragma once
#include "core/ColumnKind.h"

#include <QPoint>
#include <optional>

namespace tc {

// What the on-top column mode keeps while a column floats, and where it floated last.
struct OnTopMemory {
    // The full window's place and width, and the floating column's frame Left, to put back.
    QPoint windowPosition;
    int windowWidth = 0;
    int frameLeft = 0;
    // The column the keyboard letters were taken from (None: they stayed where they were).
    ColumnKind lettersMovedFrom = ColumnKind::None;
    // Where the floating window stood last (frame top-left, twips), for this run only;
    // nothing until a column has floated.
    std::optional<QPoint> floatingPosition;
};

} // namespace tc
