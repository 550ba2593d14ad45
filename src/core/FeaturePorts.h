#pragma once
#include "core/ColumnKind.h"

#include <Qt>
#include <functional>

namespace tc {

enum class SlotButton { Left, Right, Other };

// The calls one feature makes into another. Features never include each other; the
// composition root fills these in once (connectFeatures), so they are the only roads between
// them and a test can put its own at either end.
struct FeaturePorts {
    // Capture: one step of the capture tick, now.
    std::function<void()> captureNow;
    // Search: the user went on in another program; the search panel closes, the group it
    // showed stays.
    std::function<void()> userWentElsewhere;
    // Paste: a mouse button released on a slot. True when the main window should minimize.
    std::function<bool(ColumnKind column, int slot, SlotButton button, Qt::KeyboardModifiers modifiers)> slotReleased;
    // Paste: a slot's clip pasted with the paste keystroke whatever the paste mode says, into a
    // program just started to edit it. True when the main window should minimize.
    std::function<bool(ColumnKind column, int slot)> pasteWithKeys;
    // Paste: the Alt key was released; a paste waiting for that goes on.
    std::function<void()> altReleased;
    // Clip edit: the clip edit dialog on a slot. True when it was shown.
    std::function<bool(ColumnKind column, int slot)> editSlotClip;
    // Help: the help window (questions, answers and the help pages), brought up or to the front.
    std::function<void()> showHelp;
    // Help: the about window with the version and the upgrades link, until it closes.
    std::function<void()> showAbout;
    // The tray icon: added or removed as the minimize option now says.
    std::function<void()> refreshTrayIcon;
};

} // namespace tc
