#include "startup/TrayIcon.h"

#include "core/App.h"
#include "mainwindow/KeyboardActivation.h"
#include "platform/WindowSystem.h"
#include "startup/AppIcon.h"
#include "views/mainwindow/EditWindow.h"

namespace tc {

TrayIcon::TrayIcon(App& app, EditWindow& window, KeyboardActivation& activation)
    : app_(app), activation_(activation)
{
    icon_.setIcon(appIcon());
    icon_.setToolTip(QStringLiteral("Clipboard"));
    menu_.addAction(QStringLiteral("Close"), this, &TrayIcon::close);
    menu_.addAction(QStringLiteral("Cancel"), &menu_, &QMenu::close);
    icon_.setContextMenu(&menu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::activated);
    connect(&window, &EditWindow::trayStateChanged, this, &TrayIcon::refresh);
}

void TrayIcon::refresh()
{
    icon_.setVisible(false);
    if (app_.settings.minimizeToTray == 1 && !app_.quitRequested)
        icon_.setVisible(true);
}

void TrayIcon::close()
{
    icon_.setVisible(false);
    app_.quitRequested = true;
}

void TrayIcon::activated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::Trigger)
        return;
    app_.foregroundAtTrayClick = app_.platform.windows->foregroundWindow();
    activation_.startTimerHook();
}

} // namespace tc
