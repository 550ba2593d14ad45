#pragma once
#include "core/ColumnKind.h"
#include "core/FeaturePorts.h"

#include <Qt>

namespace tc {

struct App;
struct PasteState;

// A mouse button released on a slot: pastes its clip (or only puts it on the clipboard, as
// the paste mode and the Alt key say), or opens the clip edit dialog. Returns true when the main window should minimize
// now that the paste is done.
bool slotReleased(App& app, ColumnKind column, int slot, SlotButton button, Qt::KeyboardModifiers modifiers);

// A slot's clip pasted with the paste keystroke, whatever the paste mode says.
bool pasteSlotWithKeys(App& app, ColumnKind column, int slot);

// The Alt key was released: a paste waiting for that goes on.
void altReleased(PasteState& paste);

// "P" (0, plain paste) or "F" (1, form fill), as the main window's buttons choose.
void setFormFillMode(PasteState& paste, int mode);

} // namespace tc
