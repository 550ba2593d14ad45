/*
 * Builds the notification-area icon and its menu and ties them to the app's shared state. The
 * icon's visibility follows the minimize-to-tray setting and the quit flag. The menu's Close sets
 * that flag. A left click records the foreground window and then starts the activation timer hook.
 * The autostart entry path is resolved once, in the constructor, and the check mark is read from
 * that entry again each time the menu opens and after each change.
 */
#include "startup/TrayIcon.h"

#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/TargetWindows.h"
#include "window/KeyboardActivation.h"
#include "platform/UserNotice.h"
#include "platform/WindowSystem.h"
#include "startup/AppIcon.h"
#include "startup/Autostart.h"
#include "store/SettingsRecord.h"
#include "views/mainwindow/EditWindow.h"

#include <QCoreApplication>

namespace tc {

TrayIcon::TrayIcon(App& app, EditWindow& window, KeyboardActivation& activation)
    : app_(app), activation_(activation),
      autostartEntry_(autostartEntryPath(QProcessEnvironment::systemEnvironment()))
{
    icon_.setIcon(appIcon());
    icon_.setToolTip(QStringLiteral("Clipboard"));
    menu_.addAction(QStringLiteral("Close"), this, &TrayIcon::close);
    menu_.addAction(QStringLiteral("Cancel"), &menu_, &QMenu::close);
    menu_.addSeparator();
    startWithSession_ = menu_.addAction(QStringLiteral("Start with the desktop session"));
    startWithSession_->setCheckable(true);
    connect(startWithSession_, &QAction::triggered, this, &TrayIcon::setStartWithSession);
    // The entry can change behind our back (the desktop's settings, --autostart).
    connect(&menu_, &QMenu::aboutToShow, this,
            [this] { startWithSession_->setChecked(autostartEnabled(autostartEntry_)); });
    icon_.setContextMenu(&menu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::activated);
    connect(&window, &EditWindow::trayStateChanged, this, &TrayIcon::refresh);
}

void TrayIcon::refresh()
{
    // The icon is hidden first, so it stays hidden whenever the condition below fails, including
    // after a quit request.
    icon_.setVisible(false);
    // Only a setting of exactly 1 shows the icon.
    if (app_.settings.minimizeToTray == 1 && !app_.quitRequested)
        icon_.setVisible(true);
}

void TrayIcon::close()
{
    icon_.setVisible(false);
    // Only the flag is set here; the program ends elsewhere, when the flag is next checked.
    app_.quitRequested = true;
}

void TrayIcon::setStartWithSession(bool on)
{
    const QString error = setAutostart(autostartEntry_, on, QCoreApplication::applicationFilePath(), app_.folders.app);
    if (!error.isEmpty())
        app_.platform.notice->message(applicationTitle(), error);
    // The check mark is read back from the entry rather than taken from `on`, so a failed write
    // leaves it showing the real state.
    startWithSession_->setChecked(autostartEnabled(autostartEntry_));
}

void TrayIcon::activated(QSystemTrayIcon::ActivationReason reason)
{
    // Only a plain click is handled; a double-click, a middle click or a context request does
    // nothing here.
    if (reason != QSystemTrayIcon::Trigger)
        return;
    // The window that was in front is stored before the hook starts, so the activation can use it.
    app_.targets.foregroundAtTrayClick = app_.platform.windows->foregroundWindow();
    activation_.startTimerHook();
}

} // namespace tc
