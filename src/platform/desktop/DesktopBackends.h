#pragma once
#include "platform/Platform.h"

#include <QProcessEnvironment>
#include <QString>

#include <memory>
#include <sys/types.h>

namespace tc {

// The desktop services of one run, each from the backend that serves it on this desktop.
// X11 serves whatever no other backend took (through XWayland on a Wayland desktop).
struct DesktopBackends {
    DesktopBackends();
    ~DesktopBackends();
    DesktopBackends(DesktopBackends&&) noexcept;
    DesktopBackends& operator=(DesktopBackends&&) noexcept;

    // The services for the program, with the clock and the notice it owns itself.
    [[nodiscard]] Platform platform(Clock& clock, UserNotice& notice) const;

    // Declared in the order they start; a list of another desktop's windows asks this one
    // about the X11 windows, so it is destroyed last.
    std::unique_ptr<WindowSystem> x11Windows;
    std::unique_ptr<WindowSystem> windows; // none: the X11 windows are all there is
    std::unique_ptr<KeySender> keys;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<KeyboardHook> hook;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<FolderProbe> disks;
    // What does not work on this desktop, told to the user once; empty when everything does.
    QString notice;
};

// Our windows stay on X11 (XWayland on a Wayland desktop): the X11 window calls need them
// there. Called before the application object is made.
void keepWidgetsOnX11(const QProcessEnvironment& environment);

// Starts the backends for the desktop `environment` names and tells the user through
// `notice` what does not work there; `notice` must outlive them, as some tell of trouble
// later. `programUmask` is the mask of the programs the shell starts.
[[nodiscard]] DesktopBackends startDesktopBackends(const QProcessEnvironment& environment, mode_t programUmask,
                                                   UserNotice& notice);

// What does not work on this desktop, told without keeping the user from their work.
void warnAboutDesktop(UserNotice& notice, const QString& text);

} // namespace tc
