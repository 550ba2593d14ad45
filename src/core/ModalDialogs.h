#pragma once
#include <QPoint>
#include <QString>

namespace tc {

class ChooserState;
class ClipEdit;
struct HighlightChoice;
struct SpacingState;

enum class ReminderChoice { Ok, GoToMainWindow, TurnOffReminder };
enum class OnTopNoticeChoice { Close, DontShowAgain };

// The program's modal windows as behaviour code sees them: each call shows one and returns
// the user's answer. Tests answer them with a fake.
class ModalDialogs {
public:
    virtual ~ModalDialogs() = default;
    // "The multi-cliboard is now full." with its three buttons.
    virtual ReminderChoice remindColumnFull() = 0;
    // The spacing dialog of a bulk paste, which edits `spacing` as the user records keys;
    // kept above all other windows when `topMost`. Returns false when it was cancelled.
    virtual bool chooseSpacing(SpacingState& spacing, bool topMost) = 0;
    // The Yes/No question before a whole library is deleted; true for Yes.
    virtual bool confirmDeleteLibrary(const QString& libraryName) = 0;
    // "Do you want to overwrite the existing clip ?"; true for Yes.
    virtual bool confirmOverwrite() = 0;
    // The clip edit dialog on the clip that `edit` loaded; "Save" goes through edit.save().
    virtual void editClip(ClipEdit& edit) = 0;
    // "On Top Mode": what a floating column is for, at the right edge of the screen with its
    // top at `topTwips`, above all other windows.
    virtual OnTopNoticeChoice showOnTopNotice(int topTwips) = 0;
    // The library and group chooser over `chooser`, until the user closes it.
    virtual void chooseLibraryOrGroup(ChooserState& chooser) = 0;
    // The highlights dialog on `choice`, its top-left corner at `topLeftTwips` on the screen but
    // moved up so that its bottom edge stays above `bottomLimitTwips`. "OK" writes the user's
    // choice back; closing the window otherwise leaves `choice` as it was.
    virtual void editHighlights(HighlightChoice& choice, QPoint topLeftTwips, int bottomLimitTwips) = 0;
    // The same dialog with its bottom-right corner on `bottomRightTwips` on the screen.
    virtual void editHighlightsAtCorner(HighlightChoice& choice, QPoint bottomRightTwips) = 0;
};

} // namespace tc
