/*
 * Drives the browsing panel. Steps and timed play move the control column's group view to the next
 * group holding clips, wrapping around the library, and stop when none is left. Play keeps its
 * direction in browseState (0 stopped, 1 forward, 2 backward) and re-arms a single-shot timer
 * after each step. The naming functions pause capture, update the shown labels and write name
 * records.
 */
#include "window/Browsing.h"

#include "columns/ColumnLoading.h"
#include "columns/GroupSelection.h"
#include "columns/NameLabels.h"
#include "columns/SlotHighlighting.h"
#include "core/App.h"
#include "core/BrowseState.h"
#include "core/CaptureState.h"
#include "core/EditLayout.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "core/HighlightChoice.h"
#include "core/ModalDialogs.h"
#include "core/WindowFrame.h"
#include "window/Deletion.h"
#include "store/NameFiles.h"
#include "store/SettingsRecord.h"
#include "store/StoreFile.h"
#include "store/ThumbSearch.h"

#include <algorithm>

namespace tc {
namespace {

// Play intervals in milliseconds for speeds 0, 1 and 2; browseInterval clamps the speed into this
// range.
constexpr int kIntervals[] = {2000, 1000, 500};
const QString kUntitled = QStringLiteral("Untitled");

// Shows group `group` in the control column's view and remembers it in its selection file.
void showGroup(App& app, int group)
{
    const Which side = controlledSide(app.edit);
    selectGroup(app, side, group);
    loadGroupView(app, side);
}

// Searches the controlled view's own library folder, starting after the group it shows.
std::optional<int> searchFromShownGroup(App& app, int direction, bool holding)
{
    const GroupView& view = app.groupView(controlledSide(app.edit));
    return nextGroupWhere(groupsHoldingClips(view.folder), view.group, direction, holding);
}

// The next group holding clips in `direction`; with none, browsing stops and false is returned.
[[nodiscard]] bool showNextGroupHoldingClips(App& app, int direction)
{
    const std::optional<int> group = searchFromShownGroup(app, direction, true);
    if (!group) {
        // With no other group holding clips, play has nothing left to step to, so it stops as
        // well.
        stopBrowsing(app);
        return false;
    }
    showGroup(app, *group);
    return true;
}

// Where the naming dialogs stand: their bottom-right corner on the main window's.
QPoint mainWindowBottomRight(const App& app)
{
    const EditState& e = app.edit;
    // For example, a window at (100, 50), 600 wide with a 20-pixel caption, gives (700, 70 +
    // kWindowHeight).
    return e.windowPosition + QPoint(e.windowWidth, app.frame.captionHeight + layout::kWindowHeight);
}

HighlightChoice choiceFrom(const LabelView& label)
{
    return {label.caption, label.bold, label.italic, label.back};
}

LabelView labelFrom(const QString& name, const HighlightChoice& choice)
{
    return {name, choice.colour, choice.bold, choice.italic};
}

// Writes a name record; a name that could not be saved would be gone at the next start.
void writeName(App& app, const QString& path, int index, const QString& name, const HighlightChoice& choice)
{
    // Bold and italic go to the record as 0 or 1, the colour as a 32-bit value.
    const HighlightRecord highlight{qint16(choice.bold ? 1 : 0), qint16(choice.italic ? 1 : 0), qint32(choice.colour)};
    if (!writeNameRecord(path, index, name.toUtf8(), highlight))
        app.warnNotWritten(path);
}

} // namespace

std::array<bool, kGroupsPerLibrary> groupsHoldingClips(const QString& libraryFolder)
{
    return listLibraryFolder(libraryFolder).groupHasFiles;
}

std::optional<int> nextGroupWhere(const std::array<bool, kGroupsPerLibrary>& holds, int from, int direction,
                                  bool holding)
{
    for (int k = 1; k < kGroupsPerLibrary; ++k) {
        // The double modulo keeps negative steps in range: from 0 going -1 with 100 groups, (-1 %
        // 100 + 100) % 100 = 99. The loop starts at k = 1, so the starting group is never
        // returned.
        const int group = ((from + direction * k) % kGroupsPerLibrary + kGroupsPerLibrary) % kGroupsPerLibrary;
        if (holds[size_t(group)] == holding)
            return group;
    }
    return std::nullopt;
}

int browseInterval(int speed)
{
    return kIntervals[std::clamp(speed, 0, 2)];
}

void setUpBrowsing(App& app)
{
    app.browse.videoTimer.setSingleShot(true); // each step starts it again
    QObject::connect(&app.browse.videoTimer, &QTimer::timeout, &app.browse.videoTimer, [&app] { playStep(app); });
}

void recorderReleased(App& app, int button)
{
    // Any recorder button first drops the clip under the pointer; other indexes, such as
    // RecorderHidden, do nothing more.
    forgetPointedClip(app.edit, app.columns);
    switch (button) {
    case RecorderNext:
        stepGroup(app, 1);
        break;
    case RecorderPrevious:
        stepGroup(app, -1);
        break;
    case RecorderPlayForward:
        play(app, 1);
        break;
    case RecorderPlayBackward:
        play(app, -1);
        break;
    case RecorderStop:
        stopBrowsing(app);
        break;
    default:
        break;
    }
}

void stepGroup(App& app, int direction)
{
    if (!showNextGroupHoldingClips(app, direction))
        return;
    // Restarts the full interval only when play runs in this step's direction; a step against it
    // leaves the timer untouched. Called from playStep, this re-arms the timer it just stopped.
    if (app.edit.browseState == (direction > 0 ? 1 : 2))
        app.browse.videoTimer.start(browseInterval(app.settings.browseSpeed));
    refreshNamePanels(app);
}

void play(App& app, int direction)
{
    if (!showNextGroupHoldingClips(app, direction))
        return;
    // The state is set before the timer starts so that the first tick's playStep steps the same
    // way.
    app.edit.browseState = direction > 0 ? 1 : 2;
    app.browse.videoTimer.start(browseInterval(app.settings.browseSpeed));
    refreshNamePanels(app);
}

void playStep(App& app)
{
    app.browse.videoTimer.stop();
    // Only states 1 and 2 step; in any other state the tick passes and the timer stays stopped.
    if (app.edit.browseState == 1)
        stepGroup(app, 1);
    else if (app.edit.browseState == 2)
        stepGroup(app, -1);
}

void stopBrowsing(App& app)
{
    app.edit.browseState = 0;
    app.browse.videoTimer.stop();
}

void stopBrowsingIfPlaying(App& app)
{
    if (app.edit.browseState != 0)
        stopBrowsing(app);
}

void changeBrowseSpeed(App& app, int speed)
{
    // The stored speed is clamped, and browseInterval clamps again, so speed 7 saves 2 and plays
    // every 500 ms.
    app.settings.browseSpeed = qint16(std::clamp(speed, 0, 2));
    // Only a running timer is restarted, with the new interval counted from now; a stopped one
    // stays stopped.
    if (app.browse.videoTimer.isActive())
        app.browse.videoTimer.start(browseInterval(speed));
    app.saveSettings();
}

void nextEmptyGroup(App& app)
{
    forgetPointedClip(app.edit, app.columns);
    stopBrowsingIfPlaying(app);
    const std::optional<int> group = searchFromShownGroup(app, 1, false);
    if (!group)
        return;
    showGroup(app, *group);
    refreshNamePanels(app);
}

void nameGroup(App& app)
{
    // The pause object lives to the end of the function, through the dialog and the writes.
    CapturePause pause(app.capture);
    HighlightChoice choice = choiceFrom(app.edit.showGroupName);
    app.dialogs->editHighlightsAtCorner(choice, mainWindowBottomRight(app));

    const Which side = controlledSide(app.edit);
    readGroupName(app, side); // creates the library folder and its name file when missing
    GroupView& view = app.groupView(side);
    // Blank or space-only names become Untitled; others keep their spaces as typed.
    const QString name = choice.name.trimmed().isEmpty() ? kUntitled : choice.name;
    view.groupName = labelFrom(name, choice);
    writeName(app, view.folder + kGroupNamesFile, view.group, name, choice);
    readGroupName(app, otherSide(side)); // follows when both views show this group
    refreshNamePanels(app);
}

void nameLibrary(App& app)
{
    CapturePause pause(app.capture);
    HighlightChoice choice = choiceFrom(app.edit.showLibName);
    app.dialogs->editHighlightsAtCorner(choice, mainWindowBottomRight(app));

    // Unlike a group's, a library's name of blanks is kept as typed.
    const QString name = choice.name.isEmpty() ? kUntitled : choice.name;
    const Which side = controlledSide(app.edit);
    const int library = app.groupView(side).library;
    // Every view showing this library gets the new label at once, with no re-read of the file.
    for (const Which each : kBothSides)
        if (app.groupView(each).library == library)
            app.groupView(each).libName = labelFrom(name, choice);
    createFolder(app.folders.data);
    writeName(app, app.folders.data + kLibNamesFile, library, name, choice);
    refreshNamePanels(app);
}

void chooseControlColumn(App& app, int column)
{
    // Play stops first; otherwise the next tick would step the newly controlled view.
    stopBrowsingIfPlaying(app);
    // The centre column shows a group only in two-groups mode.
    app.edit.controlColumn = qint16(column == 1 && app.edit.twoGroupsMode ? 1 : 0);
    refreshNamePanels(app);
}

void deleteLibraryOfControlColumn(App& app)
{
    stopBrowsingIfPlaying(app);
    deleteLibrary(app, controlledSide(app.edit));
}

} // namespace tc
