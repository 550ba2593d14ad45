#pragma once
#include "core/ColumnKind.h"
#include "core/FeaturePorts.h"

#include <Qt>

namespace tc {

struct App;

// A mouse button released on a slot: pastes its clip (or only puts it on the clipboard, as
// the paste mode and the Alt key say), or opens the clip edit dialog. Returns true when the main window should minimize
// now that the paste is done.
bool slotReleased(App& app, ColumnKind column, int slot, SlotButton button, Qt::KeyboardModifiers modifiers);

} // namespace tc
