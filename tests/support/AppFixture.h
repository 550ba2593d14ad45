#pragma once
#include "chooser/ChooserState.h"
#include "core/App.h"
#include "core/ClipboardAccess.h"
#include "core/HighlightChoice.h"
#include "core/ModalDialogs.h"
#include "core/SpacingState.h"
#include "core/StorePreparation.h"
#include "platform/sim/RecordingNotice.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimFolderProbe.h"
#include "platform/sim/SimKeySender.h"
#include "platform/sim/SimKeyboardHook.h"
#include "platform/sim/SimShell.h"
#include "platform/sim/SimWindowSystem.h"
#include "store/ClipThumbFile.h"
#include "store/SettingsRecord.h"
#include "store/StoreFile.h"
#include "support/TempFolder.h"

#include <functional>
#include <optional>

namespace tc::test {

// Answers the program's modal windows as a test tells it to, counting them.
struct FakeDialogs final : ModalDialogs {
    ReminderChoice remindColumnFull() override
    {
        ++reminders;
        return reminderAnswer;
    }
    bool chooseSpacing(SpacingState& spacing, bool topMost) override
    {
        ++spacingDialogs;
        spacingTopMost = topMost;
        if (spacingChosen)
            spacing = *spacingChosen;
        return !spacingCancelled;
    }
    bool confirmDeleteLibrary(const QString& libraryName) override
    {
        ++libraryQuestions;
        askedLibrary = libraryName;
        return deleteLibraryAnswer;
    }
    bool confirmOverwrite() override
    {
        ++overwriteQuestions;
        return overwriteAnswer;
    }
    void editClip(ClipEdit& edit) override
    {
        ++clipEdits;
        if (editClipAnswer)
            editClipAnswer(edit);
    }
    OnTopNoticeChoice showOnTopNotice(int topTwips) override
    {
        ++onTopNotices;
        onTopNoticeTop = topTwips;
        return onTopNoticeAnswer;
    }
    void chooseLibraryOrGroup(ChooserState& chooser) override
    {
        ++choosers;
        if (chooserAnswer)
            chooserAnswer(chooser);
    }
    void editHighlights(HighlightChoice& choice, QPoint topLeftTwips, int bottomLimitTwips) override
    {
        ++highlightDialogs;
        highlightsAsked = choice;
        highlightsTopLeft = topLeftTwips;
        highlightsBottomLimit = bottomLimitTwips;
        if (highlightsAnswer)
            choice = *highlightsAnswer;
    }
    void editHighlightsAtCorner(HighlightChoice& choice, QPoint bottomRightTwips) override
    {
        highlightsBottomRight = bottomRightTwips;
        editHighlights(choice, {}, 0);
    }
    int reminders = 0;
    ReminderChoice reminderAnswer = ReminderChoice::Ok;
    int spacingDialogs = 0;
    std::optional<SpacingState> spacingChosen; // what the user records; nothing: keeps the keys
    bool spacingCancelled = false;
    bool spacingTopMost = false; // how the last spacing dialog stood
    int libraryQuestions = 0;
    QString askedLibrary; // the name the last question showed
    bool deleteLibraryAnswer = true;
    int overwriteQuestions = 0;
    bool overwriteAnswer = true;
    int clipEdits = 0;
    // What the user does in the clip edit dialog, e.g. edit.save({...}); nothing: cancels.
    std::function<void(ClipEdit&)> editClipAnswer;
    int onTopNotices = 0;
    int onTopNoticeTop = 0;
    OnTopNoticeChoice onTopNoticeAnswer = OnTopNoticeChoice::Close;
    int choosers = 0;
    // What the user does in the chooser, e.g. chooser.releasedOnItem(7, ...); nothing: closes it.
    std::function<void(ChooserState&)> chooserAnswer;
    int highlightDialogs = 0;
    HighlightChoice highlightsAsked; // as the caller filled it
    QPoint highlightsTopLeft;
    int highlightsBottomLimit = 0;
    QPoint highlightsBottomRight; // of the last dialog placed by its corner
    std::optional<HighlightChoice> highlightsAnswer; // "OK" with these; nothing: the close box
};

// An App on a fresh AppFolder with the simulated desktop, its store prepared and its
// clipboard formats registered as at start. A test includes the headers of the records it
// reads, as the code does. The calls between features (App::features) are
// left empty: a test of one feature links only that feature; a test of several connects them.
class AppFixture {
public:
    AppFixture() : app(Platform{&windows, &clock, &clipboard, &shell, &notice, &keys, &hook, &disks})
    {
        app.dialogs = &dialogs;
        app.folders.app = folder.path();
        prepareStore(app, windows.screenSizeTwips());
        registerPrivateFormats(*app.platform.clipboard, app.formats);
    }

    // Writes a clip's companion file with a name and colour as the edit dialog does.
    static void writeThumb(const QString& path, const QByteArray& name, qint32 colour = qint32(kWhite))
    {
        writeClipThumbFile(path, "body", namedTrailer(name, colour));
    }

    TempFolder folder;
    SimWindowSystem windows;
    SimClock clock;
    SimClipboard clipboard;
    SimShell shell;
    RecordingNotice notice;
    SimKeySender keys{windows, clipboard};
    SimKeyboardHook hook;
    SimFolderProbe disks;
    FakeDialogs dialogs;
    App app;
};

} // namespace tc::test
