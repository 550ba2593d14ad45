#pragma once
#include "store/StorePaths.h"

#include <QString>
#include <array>
#include <optional>

namespace tc {

struct App;

// The browsing panel: step or play through the groups of the control column's library that
// hold clips, jump to an empty group, name the group and the library. The panel acts on the
// group view `controlledSide` names; the selection files always hold the group shown, so a
// restart shows the group that browsing reached.

// The recorder buttons, by their index; Hidden is selected whenever none is to look pressed.
enum RecorderButton { RecorderNext = 0, RecorderPrevious = 1, RecorderPlayForward = 2, RecorderPlayBackward = 3,
                      RecorderStop = 4, RecorderHidden = 5 };

// Whether each group of a library folder holds clips: a file "Group<g>.*" is there.
[[nodiscard]] std::array<bool, kGroupsPerLibrary> groupsHoldingClips(const QString& libraryFolder);
// Starting after `from`, the first of the 99 other groups (wrapping 99 -> 0 and 0 -> 99) in
// `direction` (+1 or -1) whose holding of clips is `holding`.
[[nodiscard]] std::optional<int> nextGroupWhere(const std::array<bool, kGroupsPerLibrary>& holds, int from,
                                                int direction, bool holding);
// The play timer's interval for a browse speed (0 slow, 1 medium, 2 fast).
[[nodiscard]] int browseInterval(int speed);

// Connects the play timer (App::videoTimer) to the play step; once, at start.
void setUpBrowsing(App& app);
// The release of recorder button `button` (RecorderButton).
void recorderReleased(App& app, int button);
// ">" (+1) and "<" (-1), also the Up and Down keys: the next group holding clips, or stops.
void stepGroup(App& app, int direction);
// ">>" (+1) and "<<" (-1): moves to the next group holding clips and steps on every interval.
void play(App& app, int direction);
// One tick of the play timer.
void playStep(App& app);
// "Stop", and what every change of a column does first while the panel plays.
void stopBrowsing(App& app);
void stopBrowsingIfPlaying(App& app);
// "Slow", "Medium", "Fast": the play interval, saved in the settings.
void changeBrowseSpeed(App& app, int speed);
// The next group that holds no clips; nothing changes when the 99 others all hold clips.
void nextEmptyGroup(App& app);
// The highlights dialog on the shown group's (library's) name; a group named with blanks is
// "Untitled", as is a library given no name.
void nameGroup(App& app);
void nameLibrary(App& app);
// " Right Column" (0) and "Centre Column" (1): the view the panel acts on.
void chooseControlColumn(App& app, int column);
// "Delete Library": the control column's library, after the question.
void deleteLibraryOfControlColumn(App& app);

} // namespace tc
