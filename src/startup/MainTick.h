#pragma once
#include "core/MainWindowHost.h"

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <optional>

namespace tc {

struct App;

// The main window's one-second tick: the quit request of the tray menu, the remembered
// window position, the caption clock, the check for a second running copy, then the capture
// of new clipboard content.
class MainTick : public QObject {
    Q_OBJECT
public:
    MainTick(App& app, MainWindowHost& host);

    void start() { timer_.start(); }
    bool isActive() const { return timer_.isActive(); }
    void tick();

private:
    App& app_;
    MainWindowHost& host_;
    QTimer timer_;
    int counter_ = 0;
    QString lastCaption_;
};

} // namespace tc
