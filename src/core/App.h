#pragma once
#include "core/ColumnKind.h"
#include "core/DragRecord.h"
#include "core/EdgeButtonState.h"
#include "core/EditState.h"
#include "core/FeaturePorts.h"
#include "core/GroupView.h"
#include "core/OnTopMemory.h"
#include "core/PasteFlags.h"
#include "core/SpacingState.h"
#include "platform/Clipboard.h"
#include "platform/Platform.h"
#include "platform/UserNotice.h"
#include "platform/WindowId.h"
#include "store/SettingsRecord.h"

#include <QSet>
#include <QString>
#include <QTimer>
#include <array>

namespace tc {

class ModalDialogs;

inline constexpr char kApplicationTitle[] = " Tamber Clips";

struct StoreFolders {
    QString app;       // the AppFolder: settings and program-wide files
    QString data;      // the DataFolder: root of all clip data
    QString clipboard; // DataFolder + "Clips/"
};

// The one owner of every record that the subsystems share. One per process; a test builds
// its own on a temporary folder with the simulated platform.
struct App {
    explicit App(Platform p) : platform(p) {}
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Platform platform;
    ModalDialogs* dialogs = nullptr; // set once the windows exist
    FeaturePorts features;
    SettingsRecord settings; // its two library numbers are the group views' (see useSettings)
    StoreFolders folders;
    std::array<GroupView, 2> groupViews; // indexed by Which

    GroupView& groupView(Which side) { return groupViews[size_t(side)]; }
    const GroupView& groupView(Which side) const { return groupViews[size_t(side)]; }

    EditState edit;
    SlotRef slotRef;
    SlotHighlight slotHighlight;
    DragRecord drag;

    QString applicationTitle = kApplicationTitle;
    QString osCode;
    int captionHeight = 0; // twips
    int delayBase = 1000;  // ms
    int helpPage = 1;
    qint16 transferStop = 100;
    qint16 lastClipSlot = -1;
    bool captureOff = false;
    qint16 formFillMode = 0; // 0 "P" plain paste, 1 "F" form fill
    // The column floating on top of other windows: 0 none (the mode is off), 1 clipboard,
    // 2 palette, 3 group, 4 palette 4.
    qint16 onTopColumn = 0;
    OnTopMemory onTop;
    EdgeButtonState edgeButton;
    bool quitRequested = false;
    WindowId mainWindow = 0;
    WindowId pasteTarget = 0;
    WindowId foregroundAtTrayClick = 0;
    WindowId windowLastInFront = 0; // as the tick or the last activation saw it
    FormatId privateFormat = 0; // the "already seen" marker
    FormatId htmlFormat = 0;
    PasteFlags paste;
    SpacingState spacing; // the keys typed between the clips of a bulk paste

    int capturePauses = 0; // while above 0 the one-second tick does nothing
    // A capture is under way (its events may run), and the clipboard told of new content
    // meanwhile: the capture then goes on with that content.
    bool captureRunning = false;
    bool captureAgain = false;

    // Steps the group of the browsing panel once per interval while it plays.
    QTimer videoTimer;

    // Keyboard: copy-key presses since their last release (0..2), the main window's next key
    // release to ignore, and the activation keys already reported as held by another program.
    qint16 copyKeyCount = 0;
    bool swallowNextKey = false;
    QSet<int> refusedActivationKeysTold;

    // Why the last capture that failed was not kept, as the user was told: the same failure is
    // told once, and again only after a capture succeeded. Empty after one succeeded.
    QString captureFailureTold;
    // The same for the settings file.
    bool settingsSaveFailureTold = false;

    // Tells the user, without stopping their work, that a file could not be written.
    void warnNotWritten(const QString& path)
    {
        platform.notice->warn(applicationTitle, QStringLiteral("%1 could not be written (is the disk full?).").arg(path));
    }

    // Takes the settings read from the settings file; the group views own their libraries
    // while the program runs.
    void useSettings(const SettingsRecord& loaded)
    {
        settings = loaded;
        groupView(Which::Right).library = settings.library;
        groupView(Which::Centre).library = settings.library2;
    }

    // Writes the settings file; a failure is the user's to know (the settings would be lost
    // at the next start), so every caller goes through here rather than the store.
    void saveSettings()
    {
        settings.library = groupView(Which::Right).library;
        settings.library2 = groupView(Which::Centre).library;
        const bool saved = tc::saveSettings(folders.app, settings);
        if (!saved && !settingsSaveFailureTold)
            platform.notice->warn(applicationTitle,
                                  QStringLiteral("The settings could not be saved to %1 (is the disk full?). "
                                                 "Changes to them will be lost when the program ends.")
                                      .arg(folders.app + QLatin1String(kSettingsFileName)));
        settingsSaveFailureTold = !saved;
    }
};

// Keeps the one-second tick (and so the capture) from running while it lives: for
// operations that must not meet a capture, such as a paste.
class CapturePause {
public:
    explicit CapturePause(App& app) : app_(app) { ++app_.capturePauses; }
    ~CapturePause() { --app_.capturePauses; }
    CapturePause(const CapturePause&) = delete;
    CapturePause& operator=(const CapturePause&) = delete;

private:
    App& app_;
};

} // namespace tc
