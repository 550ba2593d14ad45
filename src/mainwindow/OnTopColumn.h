#pragma once
#include "mainwindow/ColumnKind.h"

#include <QPoint>
#include <optional>

namespace tc {

struct App;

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

// The floating window: one column wide, with a little room beside it.
constexpr int kFloatingWidthExtraTwips = 60;

// The column that floats (None while the full window shows), and the number that App's
// onTopColumn gives it.
ColumnKind floatingColumn(const App& app);
qint16 onTopNumber(ColumnKind column);

// A left click on a column header: with no column floating, `column` floats alone in a narrow
// window above every other; with one floating, the full window comes back. The Esc key calls
// it too, with the floating column, to leave the mode.
void toggleOnTopColumn(App& app, ColumnKind column);

} // namespace tc
