#include "views/mainwindow/EdgeForm.h"

#include "core/EdgeButtonState.h"
#include "window/EdgeButton.h"
#include "platform/WindowSystem.h"
#include "store/SettingsRecord.h"

#include <QPushButton>

namespace tc {

constexpr int kWatchMs = 100;
// With no edge switched on the watch only looks, this often, whether the options switched one
// on: each wake of an idle program costs, and the user goes to another program before an edge
// counts anyway.
constexpr int kIdleWatchMs = 5000;

EdgeForm::EdgeForm(EdgeButtonState& edge, WindowSystem& windows, const SettingsRecord& settings,
                   std::function<void()> showMainWindow)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      edge_(edge), windows_(windows), settings_(settings), showMainWindow_(std::move(showMainWindow))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    const QSize size(kEdgeButtonSize.width() / windows.twipsPerPixelX(),
                     kEdgeButtonSize.height() / windows.twipsPerPixelY());
    setFixedSize(size);
    winBtn_ = new QPushButton(QStringLiteral("Clipboard"), this);
    winBtn_->setGeometry(QRect(QPoint(0, 0), size));
    winBtn_->setFocusPolicy(Qt::NoFocus);
    connect(winBtn_, &QPushButton::clicked, this, [this] {
        edgeButtonClicked(edge_);
        render();
        showMainWindow_();
    });

    timerEdge_.setInterval(kWatchMs);
    timerEdgeOff_.setInterval(kWatchMs);
    connect(&timerEdge_, &QTimer::timeout, this, &EdgeForm::watchTick);
    connect(&timerEdgeOff_, &QTimer::timeout, this, &EdgeForm::offTick);
}

void EdgeForm::watchTick()
{
    edgeWatchTick(edge_, windows_, settings_);
    // An idle program wakes for nothing ten times a second.
    timerEdge_.setInterval(anyEdgeSwitchedOn(settings_) ? kWatchMs : kIdleWatchMs);
    render();
}

void EdgeForm::offTick()
{
    edgeButtonOffTick(edge_, windows_);
    render();
}

void EdgeForm::render()
{
    const std::optional<QRect>& at = edge_.shownAt;
    if (!at) {
        hide();
        return;
    }
    move(at->x() / windows_.twipsPerPixelX(), at->y() / windows_.twipsPerPixelY());
    if (!isVisible()) {
        show();
        timerEdgeOff_.start();
    }
}

// However it closes, the watch for the pointer leaving it ends with it.
void EdgeForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timerEdgeOff_.stop();
}

} // namespace tc
