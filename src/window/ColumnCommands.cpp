/*
 * Handles the control panel's main-menu buttons and right clicks on column headers by flipping the
 * palette, two-groups and palette-4 state in the App's edit record, then reloading the columns
 * that depend on it. switchPalette and toggleTwoGroups do the shared work; mainMenuReleased and
 * headerRightClicked route to them, and mainMenuReleased first stops the browsing panel's play.
 * controlPanelWatch is called repeatedly after showControlPanel and hides the panel once the
 * pointer leaves it.
 */
#include "window/ColumnCommands.h"

#include "columns/ColumnLoading.h"
#include "columns/SlotHighlighting.h"
#include "core/App.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "window/Browsing.h"
#include "window/Letters.h"
#include "window/Search.h"
#include "store/SettingsRecord.h"

namespace tc {

void switchPalette(App& app)
{
    // Steps the stored index through 0, 1, 2 and back: from 2, (2 + 1) % 3 is 0. The column is
    // reloaded before the settings are saved.
    app.settings.currentPalette = qint16((app.settings.currentPalette + 1) % 3);
    loadPaletteColumn(app);
    app.saveSettings();
}

void toggleTwoGroups(App& app)
{
    EditState& e = app.edit;
    e.twoGroupsMode = !e.twoGroupsMode;
    e.mainMenu[MenuTwoGroups] = e.twoGroupsMode ? QStringLiteral("Pallete and Group") : QStringLiteral("Two Groups");
    // Palette switching is disabled while the palette column holds the second group;
    // mainMenuReleased checks this flag.
    e.mainMenuEnabled[MenuSwitchPalette] = !e.twoGroupsMode;
    if (!e.twoGroupsMode)
        e.controlColumn = 0;
    // The pointed clip is forgotten before the palette column's content changes.
    forgetPointedClip(app.edit, app.columns);
    if (e.twoGroupsMode) {
        // The frame changes only when colouredColumns is 1.
        if (app.settings.colouredColumns == 1)
            e.column(ColumnKind::Palette).frame = 0xFF8080;
        // The centre side's library selections are read first, and then the second group loads.
        readLibrarySelections(app, {Which::Centre});
        loadSecondGroup(app);
    } else {
        loadPaletteColumn(app);
    }
    refreshNamePanels(app);
}

void showPalette4(App& app, bool shown)
{
    app.edit.palette4Shown = shown;
    // The slot reference is reset to -1 whichever way palette 4 changes.
    app.columns.slotRef.slot = -1;
}

void mainMenuReleased(App& app, int index)
{
    // Every button stops the browsing play first, even one the switch below ignores.
    stopBrowsingIfPlaying(app);
    switch (index) {
    case MenuSwitchPalette:
        // The press still arrives when the button is disabled, so the flag set by toggleTwoGroups
        // is checked here.
        if (app.edit.mainMenuEnabled[MenuSwitchPalette])
            switchPalette(app);
        break;
    case MenuTwoGroups:
        toggleTwoGroups(app);
        break;
    case MenuFind:
        openSearch(app);
        break;
    case MenuHelp:
        // Help and about are optional callbacks; when one is unset, its button does nothing.
        if (app.features.showHelp)
            app.features.showHelp();
        break;
    case MenuUpgrades:
        if (app.features.showAbout)
            app.features.showAbout();
        break;
    default:
        // Options opens its window from the main window; the window starts the favourite
        // programs, which need the clip actions.
        break;
    }
}

void headerRightClicked(App& app, ColumnKind column)
{
    switch (column) {
    case ColumnKind::Clipboard:
        showPalette4(app, true);
        // The letters follow their column into palette 4 when it replaces the clipboard column,
        // and come back when it goes.
        if (app.edit.letterColumn == ColumnKind::Clipboard)
            moveLetters(app.edit, ColumnKind::Palette4);
        break;
    case ColumnKind::Palette4:
        showPalette4(app, false);
        if (app.edit.letterColumn == ColumnKind::Palette4)
            moveLetters(app.edit, ColumnKind::Clipboard);
        break;
    case ColumnKind::Palette:
        // The palette header switches palettes only outside two-groups mode.
        if (!app.edit.twoGroupsMode)
            switchPalette(app);
        break;
    default:
        break;
    }
}

void showControlPanel(App& app)
{
    app.edit.controlPanelShown = true;
}

bool controlPanelWatch(App& app, QPoint pointer, const QRect& panel)
{
    const int top = panel.top();
    const int bottom = top + panel.height();
    const int left = panel.left();
    const int right = left + panel.width();
    // The zone reaches 60 twips above the panel's top, so the pointer may cross that strip without
    // hiding the panel. Bottom and right are top + height and left + width, not QRect's inclusive
    // edges.
    const bool outside = pointer.y() > bottom || pointer.y() < top - 60 || pointer.x() < left || pointer.x() > right;
    if (!outside)
        return true;
    // Leaving hides the panel, and the false return tells the caller to stop the watch.
    app.edit.controlPanelShown = false;
    return false;
}

} // namespace tc
