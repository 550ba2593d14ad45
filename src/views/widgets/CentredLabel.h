#pragma once
#include "views/widgets/PlainLabel.h"

namespace tc {

// A line of centred text, bold or plain, as the program's notices and panels show them.
inline QLabel* centredLabel(const QString& text, QWidget* parent, bool bold = true)
{
    auto* label = new PlainLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace tc
