#pragma once
#include "core/HelpKey.h"

namespace tc {

class EditState;
struct SettingsRecord;

// The main window's quick-help panel shows the title and text of the control under the
// pointer. Nothing happens while quick help is off or while the pointer stays on the control
// last asked for; an index without help leaves the panel as it was.
void showQuickHelp(EditState& edit, const SettingsRecord& settings, HelpKey key, qint16 index = 0);

// A drag is under way: the panel keeps only its heading, and the control the pointer reaches
// next shows its help afresh.
void blankQuickHelp(EditState& edit);

} // namespace tc
