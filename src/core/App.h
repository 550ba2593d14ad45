#pragma once
#include "core/FeaturePorts.h"
#include "core/StoreFolders.h"
#include "platform/Platform.h"

#include <QString>
#include <memory>

namespace tc {

class EditState;
class LibraryUpkeep;
class ModalDialogs;
enum class Which;
struct BrowseState;
struct CaptureState;
struct ClipFormats;
struct ColumnMarks;
struct GroupView;
struct KeyState;
struct OnTopState;
struct PasteState;
struct SettingsRecord;
struct TargetWindows;
struct WindowFrame;

// The one owner of the records the features share. Each record has its own header, which
// says which folder owns it; a file includes the headers of the records it uses, so a change
// to one record rebuilds its users only. A feature changes another's record through a port in
// `features`. One per process; a test builds its own on a temporary folder with the simulated
// platform.
struct App {
    explicit App(Platform p);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

private:
    struct Records;
    std::unique_ptr<Records> records_; // first: the references below point into it

public:
    Platform platform;
    ModalDialogs* dialogs = nullptr; // set once the windows exist
    FeaturePorts features;
    StoreFolders folders;
    SettingsRecord& settings; // its two library numbers are the group views' (see useSettings)
    EditState& edit;
    ColumnMarks& columns;
    CaptureState& capture;
    TargetWindows& targets;
    KeyState& keys;
    BrowseState& browse;
    PasteState& paste;
    OnTopState& onTop;
    WindowFrame& frame;
    ClipFormats& formats;
    LibraryUpkeep& libraryUpkeep; // which library folders this run has tidied
    bool quitRequested = false; // the composition root's: the user asked the program to end

    GroupView& groupView(Which side);
    const GroupView& groupView(Which side) const;

    // Tells the user, without stopping their work, that a file could not be written.
    void warnNotWritten(const QString& path);

    // Takes the settings read from the settings file; the group views own their libraries
    // while the program runs.
    void useSettings(const SettingsRecord& loaded);

    // Writes the settings file; a failure is the user's to know (the settings would be lost
    // at the next start), so every caller goes through here rather than the store.
    void saveSettings();

private:
    bool settingsSaveFailureTold_ = false; // told once until a save succeeds
};

} // namespace tc
