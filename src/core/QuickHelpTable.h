#pragma once
#include "core/ColumnKind.h"
#include "core/HelpKey.h"
#include "core/QuickHelpView.h"

#include <QString>
#include <optional>

namespace tc {

struct EditView;

struct QuickHelpText {
    QString title;
    QString text;
};

// The help of a control, named by its key and, for arrays of controls, the element's index,
// as the main window now shows it (a slot's help says whether it holds a clip, a header's
// whether two groups are shown). None for an index without help.
[[nodiscard]] std::optional<QuickHelpText> quickHelpFor(const EditView& view, HelpKey key, qint16 index);

// The keys of a column's slots and of its header; none for a kind that is no column.
std::optional<HelpKey> slotHelpKey(ColumnKind column);
std::optional<HelpKey> headerHelpKey(ColumnKind column);

// What the panel shows before the pointer reaches a control: the help of the panel itself.
QuickHelpView panelQuickHelp();

} // namespace tc
