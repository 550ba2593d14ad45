#pragma once
#include "core/ColumnKind.h"
#include "store/StorePaths.h"

#include <QRect>
#include <array>
#include <functional>

class QLabel;
class QWidget;

namespace tc {

class EditState;

// The keyboard letters of the main window: beside each slot of the letter column a small
// label " A" .. " Z", " 1" .. " 4", which takes its width from the slot.
class LetterMasks {
public:
    // `rect` converts a rectangle in twips to pixels of the window.
    explicit LetterMasks(std::function<QRect(const QRect&)> rect) : rect_(std::move(rect)) {}

    // The masks of a column: one beside each slot, in the slot's frame, `extraHeight` twips
    // taller than the design's as the column's slots are.
    void addColumn(ColumnKind kind, QWidget* frame, const std::array<QLabel*, kSlotsPerColumn>& slotLabels,
                   int extraHeight);
    void render(const EditState& state);
    QLabel* mask(ColumnKind kind, int slot) const { return columns_[size_t(kind)].masks[size_t(slot)]; }

private:
    struct Column {
        std::array<QLabel*, kSlotsPerColumn> masks{};
        std::array<QLabel*, kSlotsPerColumn> slotLabels{};
    };
    // Slots give the masks' width to them, or take it back.
    void shiftSlots(ColumnKind kind, int direction);

    std::function<QRect(const QRect&)> rect_;
    std::array<Column, 5> columns_{}; // by ColumnKind
    ColumnKind shown_ = ColumnKind::None;
};

} // namespace tc
