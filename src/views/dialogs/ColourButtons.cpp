/*
 * Lays out the highlight colours as square buttons in a grid and adds each one to an exclusive
 * button group, so pressing one releases the others. The first twelve go to row index/4 and column
 * index%4. Any later index goes to row index−12 of column 4.
 */
#include "views/dialogs/ColourButtons.h"

#include "store/ClipThumbFile.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPushButton>

namespace tc {
namespace {

constexpr int kColourButtonSize = 26;
constexpr int kColourRows = 3;
constexpr int kColoursPerRow = 4; // the rest stand in a fifth column, one per row

QPushButton* colourButton(Colour colour, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setCheckable(true);
    // NoFocus keeps a click from taking the keyboard focus away from the dialog's text fields.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setFixedSize(kColourButtonSize, kColourButtonSize);
    // Drawn flat in its colour; the pressed one gets a heavy frame.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid gray; }"
                                         "QPushButton:checked { border: 3px solid black; }")
                              .arg(toQColor(colour).name()));
    return button;
}

} // namespace

QWidget* colourButtonGrid(QWidget* parent, QButtonGroup* group)
{
    auto* panel = new QWidget(parent);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    group->setExclusive(true);
    // For example, index 6 goes to row 1, column 2, and index 13 goes to row 1, column 4.
    for (int index = 0; index < int(kHighlightColours.size()); ++index) {
        QPushButton* button = colourButton(kHighlightColours[size_t(index)], panel);
        button->setObjectName(QStringLiteral("ColorOption%1").arg(index));
        const int inRows = kColourRows * kColoursPerRow;
        if (index < inRows)
            grid->addWidget(button, index / kColoursPerRow, index % kColoursPerRow);
        else
            grid->addWidget(button, index - inRows, kColoursPerRow);
        // The id is the index, so checkedId() gives the colour's index, or -1 when no button is
        // pressed.
        group->addButton(button, index);
    }
    return panel;
}

} // namespace tc
