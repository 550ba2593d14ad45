#pragma once
#include <QString>

namespace tc {

struct SettingsRecord;

// Whether `folder` can hold the clip store, asked without writing anything: an existing folder
// (links followed) that is not the root of the folder tree and that we may write in, or a
// missing one whose nearest existing parent is such a folder, so that it can be made.
bool canHoldStore(const QString& folder);

// The DataFolder the program uses: the one the settings name (dataFolderOf) when it can hold
// the store, else AppFolder/Data/. The window and the listing of a column both take it, so that
// they read the same clips.
QString dataFolderInUse(const QString& appFolder, const SettingsRecord& settings);

// What the user is told when the settings' folder `refused` could not be taken and `used` is
// in use instead; empty when the two are the same.
QString dataFolderFallbackText(const QString& refused, const QString& used);

} // namespace tc
