#pragma once
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

namespace tc {

struct App;
class EditWindow;
class KeyboardActivation;

// The notification-area icon, present while the window minimizes to the tray. A left click
// shows or hides the window as the activation key does; the right-click menu offers "Close"
// and "Cancel", and a switch for starting with the desktop session.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(App& app, EditWindow& window, KeyboardActivation& activation);
    // Adds the icon again (or removes it) as the setting says.
    void refresh();
    // The menu's "Close": the next tick ends the program.
    void close();

private:
    void activated(QSystemTrayIcon::ActivationReason reason);
    // Writes or removes the autostart entry; a failure is told and the check mark shows the truth.
    void setStartWithSession(bool on);

    App& app_;
    KeyboardActivation& activation_;
    QSystemTrayIcon icon_{this}; // a child, so that the desktop's view of it can be found
    QMenu menu_;
    QAction* startWithSession_ = nullptr;
    const QString autostartEntry_;
};

} // namespace tc
