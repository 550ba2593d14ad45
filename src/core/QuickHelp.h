#pragma once
#include "core/ColumnKind.h"
#include "core/EditState.h"
#include "core/HelpKey.h"

#include <optional>

namespace tc {

struct App;

// The main window's quick-help panel shows the title and text of the control under the
// pointer, named by its key and, for arrays of controls, the element's index. Nothing
// happens while quick help is off or while the pointer stays on the control last asked for;
// an index without help leaves the panel as it was.
void showQuickHelp(App& app, HelpKey key, qint16 index = 0);

// The keys of a column's slots and of its header; none for a kind that is no column.
std::optional<HelpKey> slotHelpKey(ColumnKind column);
std::optional<HelpKey> headerHelpKey(ColumnKind column);

// A drag is under way: the panel keeps only its heading, and the control the pointer reaches
// next shows its help afresh.
void blankQuickHelp(App& app);

// What the panel shows before the pointer reaches a control: the help of the panel itself.
QuickHelpView panelQuickHelp();

} // namespace tc
