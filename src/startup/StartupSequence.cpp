#include "startup/StartupSequence.h"

#include "capture/ClipCapture.h"
#include "core/App.h"
#include "core/EditLayout.h"
#include "platform/Clock.h"
#include "platform/UserNotice.h"
#include "platform/WindowSystem.h"
#include "store/ByteFields.h"
#include "store/FileSteps.h"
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
    if (QFile::exists(portable + kSettingsFileName))
        return portable;
    return withTrailingSlash(userDataFolder);
}

void tidyStore(App& app)
{
    // A damaged journal is dropped without a word: it was cut short while it was written,
    // before any file moved, so the store is as it was.
    if (replayJournal(app.folders.data) == JournalReplay::Failed && app.platform.notice)
        app.platform.notice->message(app.applicationTitle,
                                     QStringLiteral("A move of clips that was cut short could not be finished. "
                                                    "The columns show the clips as they are on the disk."));
    deleteStoreFile(captureScratchClipFile(app));
    deleteStoreFile(captureScratchThumbFile(app));
    removeStoreWriteLeftovers(app.folders.app, app.folders.data);
    makeStorePrivate(app.folders.app, app.folders.data);
}

void prepareEditState(App& app)
{
    EditState& e = app.edit;
    const SettingsRecord& s = app.settings;
    e.quickHelpShown = s.quickHelpOff != 1;
    const QByteArray names[4] = {s.progName1, s.progName2, s.progName3, s.progName4};
    for (int i = 0; i < 4; ++i) {
        e.mainMenu[size_t(1 + i)] = QString::fromUtf8(rightTrimmed(names[i]));
        e.dropCaptions[size_t(i)] = e.mainMenu[size_t(1 + i)];
    }
    e.boldSlots = s.boldFont == 1;
    if (s.colouredColumns == 1) {
        e.column(ColumnKind::Group).header.back = rgb(192, 192, 255);
        e.column(ColumnKind::Palette).header.back = rgb(255, 192, 192);
        e.minimizeButton = rgb(192, 255, 192);
        e.column(ColumnKind::Clipboard).frame = rgb(192, 192, 192);
        e.column(ColumnKind::Palette4).frame = rgb(192, 192, 192);
        e.column(ColumnKind::Palette).frame = rgb(255, 0, 0);
        e.column(ColumnKind::Group).frame = rgb(128, 128, 255);
        e.controlsFrame = rgb(255, 255, 128);
        e.firstLetterMask.fill(rgb(255, 128, 128));
    }
    e.notify();
}

bool mainWindowFitsScreen(App& app)
{
    const QSize screen = app.platform.windows->screenSizeTwips();
    return layout::kWindowWidth <= screen.width() && layout::kWindowHeight <= screen.height();
}

int delayBaseFor(qint64 countingMs)
{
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
        [[maybe_unused]] volatile int counter = 0;
        for (int i = 1; i <= 1000001; ++i)
            counter = i;
        end = clock.tickMs();
    } while (end < start);
    return delayBaseFor(end - start);
}

} // namespace tc
