#pragma once
#include "core/EditState.h"

#include <QObject>
#include <QRect>
#include <array>
#include <functional>

class QPushButton;
class QWidget;

namespace tc {

// The six clip action buttons of the main window; the one the pointed clip gets stands over
// its slot's right end.
class ActionButtonsView : public QObject {
    Q_OBJECT
public:
    // `rect` converts a rectangle in twips to pixels of the window.
    ActionButtonsView(QWidget* window, const std::function<QRect(const QRect&)>& rect);
    void render(const PreviewView& view);
    QPushButton* button(ActionButton which) const { return buttons_[size_t(which)]; }

signals:
    // A mouse button (any) went up on an action button.
    void released(ActionButton which);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QRect(const QRect&)> rect_;
    std::array<QPushButton*, 7> buttons_{}; // by ActionButton; [None] unused
};

} // namespace tc
