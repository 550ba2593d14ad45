#pragma once
#include <QSize>
#include <QString>

namespace tc {

struct App;

// The operating-system code of this platform, read by the file-list clean-up.
QString currentOsCode();

// The store's side of the start: settings, Clips.dat, the DataFolder and the ClipboardFolder,
// the migrations of their old file forms (a library folder's are done when it is first
// opened, see LibraryUpkeep). `app.folders.app` must be set.
void prepareStore(App& app, QSize screenTwips);
// Takes the DataFolder the settings name, or AppFolder/Data/ with a word to the user when that
// one cannot hold the store: creates it and its ClipboardFolder (an existing folder is no
// error) and brings old file forms of the DataFolder and ClipboardFolder up to date.
void useDataFolderOfSettings(App& app);
// Tells the user that the clips are kept in the DataFolder now in use, AppFolder/Data/,
// because `refused` cannot hold them.
void tellDataFolderFallback(App& app, const QString& refused);

} // namespace tc
