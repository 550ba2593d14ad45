#pragma once
#include <QTimer>
#include <QWidget>
#include <functional>

class QPushButton;

namespace tc {

class WindowSystem;
struct EdgeButtonState;
struct SettingsRecord;

// The screen-edge button's window: borderless, above all others, never in the task bar and
// never taking the focus from the program the user works in. It runs the two watches and
// shows itself where the edge-button state says.
class EdgeForm : public QWidget {
    Q_OBJECT
public:
    // `showMainWindow` brings the main window up in its normal state, in front.
    EdgeForm(EdgeButtonState& edge, WindowSystem& windows, const SettingsRecord& settings,
             std::function<void()> showMainWindow);

    // Starts watching the pointer.
    void start() { timerEdge_.start(); }
    // One tick of each watch (their timers call them every 100 ms).
    void watchTick();
    void offTick();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void render();

    EdgeButtonState& edge_;
    WindowSystem& windows_;
    const SettingsRecord& settings_;
    std::function<void()> showMainWindow_;
    QPushButton* winBtn_ = nullptr;
    QTimer timerEdge_;
    QTimer timerEdgeOff_;
};

} // namespace tc
