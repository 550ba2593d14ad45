#pragma once
#include "core/EditState.h"
#include "views/widgets/QtColour.h"

#include <QLabel>

namespace tc {

// Shows a name label of the edit state: its caption, bold and italic, on its colour.
inline void renderLabel(QLabel* label, const LabelView& view)
{
    label->setText(view.caption);
    QFont f = label->font();
    f.setBold(view.bold);
    f.setItalic(view.italic);
    label->setFont(f);
    paintBackground(label, view.back);
}

} // namespace tc
