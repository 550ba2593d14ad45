/*
 * Fills the quick-help panel kept in EditState from the help tables; calls return early when quick
 * help is off or the pointer is still on the control last asked for.
 */
#include "core/QuickHelp.h"

#include "core/EditState.h"
#include "core/QuickHelpTable.h"
#include "store/SettingsRecord.h"

namespace tc {

void showQuickHelp(EditState& edit, const SettingsRecord& settings, HelpKey key, qint16 index)
{
    QuickHelpView& panel = edit.quickHelp;
    if (settings.quickHelpOff == 1 || (key == panel.lastKey && index == panel.lastIndex))
        return;
    // Stored before the lookup, so a control without help still counts as last asked for.
    panel.lastKey = key;
    panel.lastIndex = index;
    const std::optional<QuickHelpText> help = quickHelpFor(edit, key, index);
    if (!help)
        return;
    panel.title = help->title;
    panel.text = help->text;
}

void blankQuickHelp(EditState& edit)
{
    edit.quickHelp = {QStringLiteral("Quick Help"), QString(), std::nullopt, 0};
}

} // namespace tc
