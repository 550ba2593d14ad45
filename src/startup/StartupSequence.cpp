/*
 * Helpers run while the program starts. They choose the settings folder, tidy the store before any
 * column is read, check the main window's fixed size against the screen, and time a counting loop
 * to pick a wait base. None of them keeps state between calls.
 */
#include "startup/StartupSequence.h"

#include "capture/ClipCapture.h"
#include "core/App.h"
#include "core/ApplicationTitle.h"
#include "core/EditLayout.h"
#include "platform/Clock.h"
#include "platform/UserNotice.h"
#include "platform/WindowSystem.h"
#include "store/FileSteps.h"
#include "store/SettingsRecord.h"
#include "store/StoreFile.h"
#include "store/StoreTidy.h"

#include <QFile>

namespace tc {

QString resolveAppFolder(const QString& commandLineFolder, const QString& executableFolder,
                         const QString& userDataFolder)
{
    if (!commandLineFolder.isEmpty())
        return withTrailingSlash(commandLineFolder);
    const QString portable = withTrailingSlash(executableFolder);
    // The executable's folder counts as portable only when it already holds a settings file, so a
    // fresh install falls through to the user's data folder.
    if (QFile::exists(portable + kSettingsFileName))
        return portable;
    return withTrailingSlash(userDataFolder);
}

void tidyStore(App& app)
{
    // A damaged journal is dropped without a word: it was cut short while it was written,
    // before any file moved, so the store is as it was.
    if (replayJournal(app.folders.data) == JournalReplay::Failed && app.platform.notice)
        app.platform.notice->message(applicationTitle(),
                                     QStringLiteral("A move of clips that was cut short could not be finished. "
                                                    "The columns show the clips as they are on the disk."));
    // Scratch files from a capture that never finished are deleted before anything reads the
    // store.
    deleteStoreFile(captureScratchClipFile(app.folders));
    deleteStoreFile(captureScratchThumbFile(app.folders));
    removeStoreWriteLeftovers(app.folders.app, app.folders.data);
    makeStorePrivate(app.folders.app, app.folders.data);
}

bool mainWindowFitsScreen(App& app)
{
    // The screen is taken in twips, the same unit as the layout constants it is compared with.
    const QSize screen = app.platform.windows->screenSizeTwips();
    return layout::kWindowWidth <= screen.width() && layout::kWindowHeight <= screen.height();
}

int delayBaseFor(qint64 countingMs)
{
    // For example, a count that takes 100 ms is not under 70 but is under 140, so the base is
    // 1600.
    if (countingMs < 70)
        return 1000;
    if (countingMs < 140)
        return 1600;
    return 3200;
}

int calibrateDelayBase(const Clock& clock)
{
    qint64 start = 0;
    qint64 end = 0;
    do {
        start = clock.tickMs();
        // Volatile keeps the compiler from removing the loop, which is what is being timed.
        [[maybe_unused]] volatile int counter = 0;
        for (int i = 1; i <= 1000001; ++i)
            counter = i;
        end = clock.tickMs();
    } while (end < start);
    return delayBaseFor(end - start);
}

} // namespace tc
