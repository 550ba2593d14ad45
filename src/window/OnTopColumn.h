#pragma once
#include "core/ColumnKind.h"

#include <QPoint>
#include <optional>

namespace tc {

struct App;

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
