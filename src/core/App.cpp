/*
 * Builds the shared records in one heap block and hands each feature a reference into it. It also
 * keeps the two group views' library numbers in step with the settings record, and warns the user
 * about files that could not be written. The constructor creates Records first, so every reference
 * member binds into live storage. useSettings copies the stored library numbers out to the group
 * views, and saveSettings copies them back before writing.
 */
#include "core/App.h"

#include "core/ApplicationTitle.h"
#include "core/BrowseState.h"
#include "core/CaptureState.h"
#include "core/ClipFormats.h"
#include "core/ColumnMarks.h"
#include "core/EditState.h"
#include "core/GroupView.h"
#include "core/KeyState.h"
#include "core/OnTopState.h"
#include "core/PasteState.h"
#include "core/TargetWindows.h"
#include "core/WindowFrame.h"
#include "platform/UserNotice.h"
#include "store/SettingsRecord.h"
#include "store/StoreTidy.h"

#include <array>

namespace tc {

struct App::Records {
    SettingsRecord settings;
    std::array<GroupView, 2> groupViews; // indexed by Which
    EditState edit;
    ColumnMarks columns;
    CaptureState capture;
    TargetWindows targets;
    KeyState keys;
    BrowseState browse;
    PasteState paste;
    OnTopState onTop;
    WindowFrame frame;
    ClipFormats formats;
    LibraryUpkeep libraryUpkeep;
};

// records_ is declared before the references in App, so it is built first and every reference
// initialiser below binds to a living Records.
App::App(Platform p)
    : records_(std::make_unique<Records>())
    , platform(p)
    , settings(records_->settings)
    , edit(records_->edit)
    , columns(records_->columns)
    , capture(records_->capture)
    , targets(records_->targets)
    , keys(records_->keys)
    , browse(records_->browse)
    , paste(records_->paste)
    , onTop(records_->onTop)
    , frame(records_->frame)
    , formats(records_->formats)
    , libraryUpkeep(records_->libraryUpkeep)
{
}

App::~App() = default;

GroupView& App::groupView(Which side)
{
    // The side's enum value is the index into the two-entry groupViews array.
    return records_->groupViews[size_t(side)];
}

const GroupView& App::groupView(Which side) const
{
    return records_->groupViews[size_t(side)];
}

void App::warnNotWritten(const QString& path)
{
    platform.notice->warn(applicationTitle(), QStringLiteral("%1 could not be written (is the disk full?).").arg(path));
}

void App::useSettings(const SettingsRecord& loaded)
{
    settings = loaded;
    // While the program runs, the group views own the library numbers: Right takes library, Centre
    // takes library2.
    groupView(Which::Right).library = settings.library;
    groupView(Which::Centre).library = settings.library2;
}

void App::saveSettings()
{
    // The numbers are copied back first, so the file holds what the views show now rather than
    // what was loaded.
    settings.library = groupView(Which::Right).library;
    settings.library2 = groupView(Which::Centre).library;
    const bool saved = tc::saveSettings(folders.app, settings);
    if (!saved && !settingsSaveFailureTold_)
        platform.notice->warn(applicationTitle(),
                              QStringLiteral("The settings could not be saved to %1 (is the disk full?). "
                                             "Changes to them will be lost when the program ends.")
                                  .arg(folders.app + QLatin1String(kSettingsFileName)));
    // The warning is shown only when no failure has been told yet. A failure sets the flag and a
    // success clears it. For example, the sequence fail, fail, succeed, fail warns on the first
    // and fourth saves only.
    settingsSaveFailureTold_ = !saved;
}

} // namespace tc
