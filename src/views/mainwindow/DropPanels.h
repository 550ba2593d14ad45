#pragma once
#include <QObject>
#include <QPoint>
#include <QRect>
#include <array>
#include <functional>

class QFrame;
class QLabel;
class QWidget;

namespace tc {

class EditState;

// Where a drag may end besides the columns: the delete area, the bulk-paste targets of a
// whole column, the "Edit in" targets of a single clip.
enum class DropTarget { None, Trash, BulkChoosingSpacing, BulkUsingLastSpacing, EditIn };

// The panels that come up during a drag, as widgets of the main window: beside the columns
// in the full window, over the column while one floats.
class DropPanels {
public:
    // `rect` converts a rectangle in twips to pixels of the window.
    DropPanels(QWidget* window, const std::function<QRect(const QRect&)>& rect);
    void render(const EditState& state);
    // The target under a point of the screen.
    DropTarget targetAt(QPoint global) const;
    // The "Edit in" target under a point of the screen, 0..3; -1 for none.
    int editInIndexAt(QPoint global) const;
    // The target that an element of the panels belongs to; None for other elements.
    DropTarget targetOf(const QObject* element) const;

private:
    std::function<QRect(const QRect&)> rect_;
    QFrame* trash_ = nullptr;
    QFrame* bulkFrame_ = nullptr;
    QFrame* dropFrame_ = nullptr;
    std::array<QLabel*, 4> editInLabels_{};
    QFrame* trash2_ = nullptr;
    QFrame* bulkFrame2_ = nullptr;
};

} // namespace tc
