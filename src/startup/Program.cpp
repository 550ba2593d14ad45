/*
 * Runs one start of the program up to the event loop. It first sends "show" over the command
 * socket to a copy that may be running, and ends if that copy answers. It then builds App, the
 * window and the helpers as locals, and ends again if a running copy is found by its caption. Only
 * after that does it tidy the store, show the window, load the columns, start the tick, the
 * library sweep, clipboard-change capture and the edge watch, and last open the command socket.
 * The locals live until QApplication::exec() returns, which the lambdas that capture them by
 * reference rely on.
 */
#include "startup/Program.h"

#include "columns/ColumnLoading.h"
#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/ClipboardAccess.h"
#include "core/EditState.h"
#include "core/KeyState.h"
#include "core/PasteState.h"
#include "core/StorePreparation.h"
#include "core/TargetWindows.h"
#include "core/WindowFrame.h"
#include "window/ActivationKey.h"
#include "window/Browsing.h"
#include "window/KeyboardActivation.h"
#include "window/Letters.h"
#include "window/StartState.h"
#include "paste/BulkFile.h"
#include "platform/UserNotice.h"
#include "platform/WindowSystem.h"
#include "startup/AppIcon.h"
#include "startup/CommandActs.h"
#include "startup/CommandServer.h"
#include "startup/FeatureWiring.h"
#include "startup/LibrarySweep.h"
#include "startup/MainTick.h"
#include "startup/SingleInstance.h"
#include "startup/StartupSequence.h"
#include "startup/TrayIcon.h"
#include "store/SettingsRecord.h"
#include "views/dialogs/QtModalDialogs.h"
#include "views/dialogs/ScreenResForm.h"
#include "views/mainwindow/EdgeForm.h"
#include "views/mainwindow/EditWindow.h"

#include <QApplication>
#include <QTextStream>

namespace tc {

int runProgram(Platform platform, const QString& appFolder)
{
    // A second start shows the copy that runs, and ends.
    const QString socketPath = commandSocketPath();
    const CommandReply shown = sendInstanceCommand(socketPath, QStringLiteral("show"));
    // Any other status goes on to a normal start.
    if (shown.status == CommandReply::Status::Done)
        return 0;
    // A socket that is not ours tells nothing: the window search below still finds a copy.
    if (shown.status == CommandReply::Status::Untrusted)
        QTextStream(stderr) << "tamberclips: " << shown.message << " Looking for a running copy by its window.\n";
    App app(platform);
    connectFeatures(app);
    setUpBrowsing(app);
    app.folders.app = appFolder;
    prepareStore(app, platform.windows->screenSizeTwips());

    QApplication::setWindowIcon(appIcon());
    EditWindow window(app);
    prepareEditState(app.edit, app.settings);
    if (findRunningInstance(app))
        return 0;
    // Only now: a second start must not touch the files of the instance that is running, nor
    // take away the scratch file of a write it is making.
    tidyStore(app);

    MainTick tick(app, window);
    KeyboardActivation activation(app, window);
    TrayIcon tray(app, window, activation);
    // Set here because the tray icon is made after connectFeatures; the lambda refers to this
    // local tray.
    app.features.refreshTrayIcon = [&tray] { tray.refresh(); };
    QtModalDialogs dialogs(applicationTitle(), [&window] { window.restoreFromTray(); }, *platform.windows);
    app.dialogs = &dialogs;
    dialogs.setShowHelp([&app] { app.features.showHelp(); });
    dialogs.setSwallowNextKey([&app] { app.keys.swallowNextKey = true; });
    registerPrivateFormats(*app.platform.clipboard, app.formats);
    markClipboard(*app.platform.clipboard, app.formats);
    app.paste.spacing = loadBulkFile(app.folders.app);
    window.placeAt(app.settings.windowTop, app.settings.windowLeft);
    tray.refresh();
    if (app.settings.startMinimized == 1)
        window.showMinimized();
    else
        window.show();
    // anotherInstanceHasOurCaption passes over this window by this id, so it is set before the
    // tick starts.
    app.targets.mainWindow = window.winId();
    app.frame.captionHeight = window.captionHeightTwips();

    // A window that does not fit the screen ends the program with exit code 0 after the notice,
    // before any column is loaded.
    if (!mainWindowFitsScreen(app)) {
        ScreenResForm notice(applicationTitle());
        notice.exec();
        return 0;
    }
    loadAllColumns(app);
    setActivationKey(app.keys, *app.platform.hook, *app.platform.notice, app.settings);
    app.paste.delayBase = calibrateDelayBase(*platform.clock);
    moveLetters(app.edit, ColumnKind::Clipboard);
    refreshNamePanels(app);
    tick.start();
    LibrarySweep sweep(app);
    sweep.start();
    captureOnClipboardChanges(app);
    EdgeForm edgeForm(app.frame.edgeButton, *platform.windows, app.settings, [&window] { window.restoreFromTray(); });
    edgeForm.start();
    // Last, so that a command finds the columns loaded and the window placed.
    const InstanceActs acts = commandActs(app, window, activation, [&tray] { tray.close(); });
    // The handler captures acts by reference, so acts is declared before commands and outlives it.
    CommandServer commands([&acts](const QString& line) { return answerLine(runInstanceCommand(line, acts)); });
    // A failure to listen is only a warning; the program runs on, and a second start can still
    // find it by its caption.
    if (QString error; !commands.listen(socketPath, error))
        platform.notice->warn(applicationTitle(),
                              QStringLiteral("Commands from other programs will not reach this copy. %1").arg(error));
    return QApplication::exec();
}

} // namespace tc
