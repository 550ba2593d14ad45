/*
 * Turns main-window key releases into App state changes and returns a KeyOutcome telling the
 * window which paste, chooser click or search step to do itself. While swallowNextKey is set,
 * keyPressed records each key pressed, so keyReleased can tell the release of a key that closed a
 * dialog from a new key. A release passes through these checks in order: the search panel, the
 * floating column, two-groups mode and then the ordinary keys.
 */
#include "window/KeyHandling.h"

#include "columns/SlotHighlighting.h"
#include "core/App.h"
#include "core/EditState.h"
#include "core/KeyState.h"
#include "core/OnTopState.h"
#include "window/Browsing.h"
#include "window/ColumnCommands.h"
#include "window/Letters.h"
#include "window/OnTopColumn.h"
#include "window/Search.h"
#include "window/WindowControl.h"

namespace tc {

// Virtual-key codes of G and L, which equal their capital letters.
constexpr int kKeyG = 71;
constexpr int kKeyL = 76;

KeyOutcome keyReleased(App& app, WindowControl& window, int keyCode, int modifiers)
{
    // A minimized window ignores every key, including F1 and Alt.
    if (window.showState() == WindowControl::State::Minimized)
        return {};
    // A paste started with Alt held waits for this.
    if (keyCode == vk::kAlt && app.features.altReleased)
        app.features.altReleased();
    // This runs before the F1 and swallow checks, so every release stops the play, Alt included.
    stopBrowsingIfPlaying(app);
    if (keyCode == vk::kF1) {
        if (app.features.showHelp)
            app.features.showHelp();
        return {};
    }
    if (app.keys.swallowNextKey) {
        KeyState& keys = app.keys;
        // A key not pressed since the swallow began was already down when the dialog opened, so
        // its release closed the dialog and is dropped. Either way, the swallow ends after one
        // release.
        const bool closedTheDialog = !keys.pressedSinceSwallow.contains(keyCode);
        keys.swallowNextKey = false;
        keys.pressedSinceSwallow.clear();
        if (closedTheDialog)
            return {};
    }
    EditState& e = app.edit;
    if (keyCode == vk::kSpace && !e.search.open)
        openSearch(app);
    if (e.search.open) {
        if (keyCode == vk::kEscape)
            closeSearch(app);
        // Every key but Enter ends here, and Esc closes the panel first. Enter forgets the pointed
        // clip and asks the window to find the next match.
        if (keyCode != vk::kEnter)
            return {};
        forgetPointedClip(app.edit, app.columns);
        return {.paste = std::nullopt, .chooser = NameClick::None, .findNext = true};
    }
    // Esc undoes one state per release: the floating column first, then two-groups mode, and only
    // then does the window minimize.
    if (keyCode == vk::kEscape && app.onTop.column != 0) {
        toggleOnTopColumn(app, floatingColumn(app));
        return {};
    }
    if (keyCode == vk::kEscape && e.twoGroupsMode) {
        toggleTwoGroups(app);
        return {};
    }
    // A floating column takes no keys but the Esc that ends its mode.
    if (app.onTop.column != 0)
        return {};
    switch (keyCode) {
    case vk::kShift:
        // Shift switches palettes only outside two-groups mode and only in a normal-size window.
        if (!e.twoGroupsMode && window.showState() == WindowControl::State::Normal)
            switchPalette(app);
        break;
    case vk::kLeft:
    case vk::kRight:
        // Left steps -1 and right +1, and palette4Shown is passed along with the current column.
        moveLetters(app.edit, letterColumnAfterArrow(e.letterColumn, keyCode == vk::kLeft ? -1 : 1, e.palette4Shown));
        break;
    case vk::kUp:
        recorderReleased(app, RecorderNext);
        break;
    case vk::kDown:
        recorderReleased(app, RecorderPrevious);
        break;
    case vk::kEscape:
        window.minimizeWindow();
        return {};
    default:
        break;
    }
    // With Ctrl alone, G and L belong to the group and library choosers.
    if (modifiers == CtrlHeld && (keyCode == kKeyG || keyCode == kKeyL))
        return {.paste = std::nullopt, .chooser = keyCode == kKeyG ? NameClick::Group : NameClick::Library};
    const int slot = slotOfKey(keyCode);
    // A key that names no slot, or a missing letter column, gives the empty outcome.
    if (slot < 0 || e.letterColumn == ColumnKind::None)
        return {};
    return {.paste = LetterPaste{e.letterColumn, slot}};
}

void keyPressed(KeyState& keys, int keyCode)
{
    // Keys are recorded only during a swallow; keyReleased clears the set.
    if (keys.swallowNextKey)
        keys.pressedSinceSwallow.insert(keyCode);
}

} // namespace tc
