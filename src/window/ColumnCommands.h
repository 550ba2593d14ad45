#pragma once
#include "core/ColumnKind.h"

#include <QPoint>
#include <QRect>

namespace tc {

struct App;

// Main menu buttons, by their index in the control panel.
enum MainMenuButton {
    MenuOptions = 0,
    MenuProgram1 = 1,
    MenuProgram4 = 4,
    MenuFind = 5,
    MenuUpgrades = 6,
    MenuSwitchPalette = 7,
    MenuHelp = 8,
    MenuTwoGroups = 11,
};

// Palette 1 -> 2 -> 3 -> 1, saved at once.
void switchPalette(App& app);
// The palette column shows a second group, or its palette again.
void toggleTwoGroups(App& app);
// Palette 4 takes the clipboard column's place, or gives it back.
void showPalette4(App& app, bool shown);
// The release of a button on a main menu element.
void mainMenuReleased(App& app, int index);
// The release of a right button on a column header (the left button's mode belongs to the
// on-top column).
void headerRightClicked(App& app, ColumnKind column);

// The control panel takes the preview panel's place while the pointer is over it.
void showControlPanel(App& app);
// One tick of the watch: `pointer` in screen twips, `panel` the control panel's rectangle in
// screen twips. Returns true while the watch must go on.
bool controlPanelWatch(App& app, QPoint pointer, const QRect& panel);

} // namespace tc
