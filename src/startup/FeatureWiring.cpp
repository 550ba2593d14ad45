/*
 * Fills App::features with lambdas that hold the App by reference and forward to each feature's
 * own function, so code that holds an App reaches these functions through it; it also gives the
 * clipboard a handler that captures as soon as the content changes.
 */
#include "startup/FeatureWiring.h"

#include "capture/CaptureStep.h"
#include "clipedit/ClipEdit.h"
#include "core/App.h"
#include "core/EditState.h"
#include "core/PasteState.h"
#include "window/Search.h"
#include "paste/SlotClick.h"
#include "platform/Clipboard.h"
#include "views/dialogs/AboutForm.h"
#include "views/dialogs/FAQForm.h"

namespace tc {

// Every lambda refers to app, so app must outlive every call made through these members.
void connectFeatures(App& app)
{
    app.features.captureNow = [&app] { runCaptureStep(app); };
    app.features.slotReleased = [&app](ColumnKind column, int slot, SlotButton button,
                                       Qt::KeyboardModifiers modifiers) {
        return slotReleased(app, column, slot, button, modifiers);
    };
    app.features.userWentElsewhere = [&app] { hideSearchPanel(app.edit); };
    app.features.pasteWithKeys = [&app](ColumnKind column, int slot) { return pasteSlotWithKeys(app, column, slot); };
    app.features.altReleased = [&app] { altReleased(app.paste); };
    app.features.editSlotClip = [&app](ColumnKind column, int slot) { return editSlotClip(app, column, slot); };
    app.features.showHelp = [&app] { showHelpWindow(app); };
    app.features.showAbout = [&app] { showAboutWindow(app); };
}

void captureOnClipboardChanges(App& app)
{
    // The tick still captures, for a backend that cannot tell of changes.
    app.platform.clipboard->setChangeHandler([&app] { captureOnChange(app); });
}

} // namespace tc
