#pragma once
#include <QString>

namespace tc {

struct App;
struct SettingsRecord;
class FolderProbe;

// What the folder box of "Clip Storage" shows: "Default Folder" or the chosen folder.
QString dataFolderBoxText(const SettingsRecord& settings);

enum class DataFolderCheck {
    Usable,
    NoFolder,        // no absolute path, something other than a folder, or a missing one whose parent is no folder
    TooLittleSpace,  // fewer than 3000 free or 3000 total blocks
    UnsuitableMedia, // the root of the folder tree (links followed), or read-only
};

// Whether `folder` (an absolute path, the folder box's text) can hold the clip store. The
// checks look at the folder itself when it exists, else at its parent, which must exist
// already; the folder is then made on apply.
DataFolderCheck checkDataFolder(const QString& folder, FolderProbe& probe);

// "Apply": checks the folder in the box ("Default Folder" stands for the one beside the
// settings; a path the settings cannot keep whole is refused too) and tells the user when it
// is refused; then stores and saves it, creates it and
// its clipboard folder, and loads every column from it. The clips of the old folder stay
// where they are. Returns false, with the old folder still in use, when it was refused.
bool applyDataFolder(App& app, const QString& boxText);

} // namespace tc
