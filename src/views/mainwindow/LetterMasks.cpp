/*
 * Builds the letter masks and shows them beside at most one column at a time. addColumn makes one
 * hidden boxed label per slot and keeps that column's slot labels. render switches the shown
 * column when the edit state asks for another, moving slots aside for the masks, then recolours
 * the shown masks.
 */
#include "views/mainwindow/LetterMasks.h"

#include "core/EditLayout.h"
#include "core/EditState.h"
#include "window/Letters.h"
#include "views/widgets/PlainLabel.h"
#include "views/widgets/QtColour.h"

#include <QLabel>

namespace tc {

constexpr int kMaskWidth = 252; // twips
constexpr qreal kMaskPointSize = 6.6;

void LetterMasks::addColumn(ColumnKind kind, QWidget* frame, const std::array<QLabel*, kSlotsPerColumn>& slotLabels,
                            int extraHeight)
{
    Column& c = columns_[size_t(kind)];
    c.slotLabels = slotLabels;
    for (int i = 0; i < kSlotsPerColumn; ++i) {
        QRect twips = layout::slotRect(i, extraHeight);
        // Each mask is kMaskWidth twips wide whatever the slot's width; its top and height follow
        // the slot.
        twips.setWidth(kMaskWidth);
        auto* mask = new PlainLabel(QStringLiteral(" ") + slotLetter(i), frame);
        mask->setObjectName(QStringLiteral("Letter_%1").arg(i));
        mask->setGeometry(rect_(twips));
        mask->setFrameShape(QFrame::Box);
        QFont small = mask->font();
        small.setPointSizeF(kMaskPointSize);
        mask->setFont(small);
        mask->hide();
        c.masks[size_t(i)] = mask;
    }
}

void LetterMasks::shiftSlots(ColumnKind kind, int direction)
{
    for (QLabel* slot : columns_[size_t(kind)].slotLabels) {
        // Direction 1 moves each slot right by the mask's pixel width and narrows it by as much,
        // keeping its right edge; -1 undoes it. Example: masks 17 px wide, a slot at x 0 and 200
        // wide becomes x 17 and 183 wide. The column needs addColumn first, since masks[0] is
        // read.
        const int width = columns_[size_t(kind)].masks[0]->width() * direction;
        const QRect g = slot->geometry();
        slot->setGeometry(g.x() + width, g.y(), g.width() - width, g.height());
    }
}

void LetterMasks::render(const EditState& state)
{
    const ColumnKind wanted = state.lettersHidden ? ColumnKind::None : state.letterColumn;
    // Slots move only on a change of column, so repeated renders never shift them twice; the old
    // column is restored before the new one is shifted.
    if (wanted != shown_) {
        if (shown_ != ColumnKind::None) {
            for (QLabel* mask : columns_[size_t(shown_)].masks)
                mask->hide();
            shiftSlots(shown_, -1);
        }
        shown_ = wanted;
        if (shown_ != ColumnKind::None) {
            shiftSlots(shown_, 1);
            for (QLabel* mask : columns_[size_t(shown_)].masks)
                mask->show();
        }
    }
    if (shown_ == ColumnKind::None)
        return;
    // The colour is applied on every render, even when the column did not change.
    const Colour c = state.firstLetterMask[size_t(shown_)];
    for (QLabel* mask : columns_[size_t(shown_)].masks)
        paintBackground(mask, c);
}

} // namespace tc
