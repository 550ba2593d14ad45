/*
 * Tells running copies apart by the main window's caption, which carries the clock text. A
 * starting copy looks for a window that shows this minute's caption or the previous minute's. The
 * tick later looks for any other window that carries exactly our caption.
 */
#include "startup/SingleInstance.h"

#include "capture/ClockText.h"
#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/EditState.h"
#include "core/TargetWindows.h"
#include "platform/Clock.h"
#include "platform/WindowSystem.h"

namespace tc {

QString instanceCaption(const QString& title, const QDateTime& now)
{
    return title + QString(10, ' ') + clockText(now);
}

QString minuteBeforeCaption(const QString& caption)
{
    const qsizetype colon = caption.lastIndexOf(':');
    // Only a caption that ends in a colon and two digits, with at least two characters before the
    // colon, is changed. For example "…10:05" gives "…10:04", "…10:00" gives "… 9:59" with the
    // hour padded to two places by a space, and "… 1:00" gives "…12:59".
    if (colon < 2 || caption.size() - colon != 3)
        return caption;
    const int minutes = caption.right(2).toInt();
    if (minutes > 0)
        return caption.left(caption.size() - 2) + QStringLiteral("%1").arg(minutes - 1, 2, 10, QChar('0'));

    const int hour = caption.mid(colon - 2, 2).trimmed().toInt();
    QString hourBefore;
    if (hour == 1)
        hourBefore = QStringLiteral("12");
    else if (hour == 0)
        hourBefore = QStringLiteral("11");
    else
        hourBefore = QStringLiteral("%1").arg(hour - 1, 2);
    return caption.left(colon - 2) + hourBefore + QStringLiteral(":59");
}

bool findRunningInstance(App& app)
{
    WindowSystem& windows = *app.platform.windows;
    const QString caption = instanceCaption(applicationTitle(), app.platform.clock->now());
    WindowId running = windows.findWindowByCaption(caption);
    if (!running)
        running = windows.findWindowByCaption(minuteBeforeCaption(caption));
    if (running) {
        windows.restoreAndActivate(running);
        return true;
    }
    // The caption is taken only when no copy was found, and anotherInstanceHasOurCaption later
    // compares other windows against it.
    app.edit.caption = caption;
    return false;
}

bool anotherInstanceHasOurCaption(App& app)
{
    // Our own window is passed over rather than renamed while we look: a rename every second
    // makes the window manager redraw the title bar each time.
    return app.platform.windows->findWindowByCaption(app.edit.caption, app.targets.mainWindow) != 0;
}

} // namespace tc
