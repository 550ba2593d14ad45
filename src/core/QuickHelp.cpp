#include "core/QuickHelp.h"

#include "core/App.h"
#include "core/QuickHelpTable.h"

namespace tc {

void showQuickHelp(App& app, HelpKey key, qint16 index)
{
    QuickHelpView& panel = app.edit.quickHelp;
    if (app.settings.quickHelpOff == 1 || (key == panel.lastKey && index == panel.lastIndex))
        return;
    panel.lastKey = key;
    panel.lastIndex = index;
    const std::optional<QuickHelpText> help = quickHelpFor(app.edit, key, index);
    if (!help)
        return;
    panel.title = help->title;
    panel.text = help->text;
}

void blankQuickHelp(App& app)
{
    app.edit.quickHelp = {QStringLiteral("Quick Help"), QString(), std::nullopt, 0};
}

} // namespace tc
