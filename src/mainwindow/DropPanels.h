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

// The panels that come up during a drag, as widgets of the main window.
class DropPanels {
public:
    // `rect` converts a rectangle in twips to pixels of the window.
    DropPanels(QWidget* window, const std::function<QRect(const QRect&)>& rect);
    void render(const EditState& state);
    // The target under a point of the screen.
    DropTarget targetAt(QPoint global) const;
    QFrame* bulkTarget(DropTarget which) const;

private:
    QFrame* trash_ = nullptr;
    QFrame* bulkFrame_ = nullptr;
    QFrame* dropFrame_ = nullptr;
    std::array<QLabel*, 4> editInLabels_{};
};

} // namespace tc
