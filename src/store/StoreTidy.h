#pragma once
#include <QSet>
#include <QString>

namespace tc {

// Upkeep of a store (not of a listing, which only reads it): of the folders the window shows
// at once when the program starts, of each library folder when the program first opens it.

// Removes the scratch files of whole-file writes that a crash cut short, in the application
// folder, the data folder and the clipboard folder.
void removeStoreWriteLeftovers(const QString& appFolder, const QString& dataFolder);

// Makes a store that an earlier version created readable by its owner only: the folders
// 0700 (the application folder only when it is ours: a portable install may sit in a shared
// folder) and the program's own files in the application folder 0600. Library folders are
// LibraryUpkeep's.
void makeStorePrivate(const QString& appFolder, const QString& dataFolder);

// The upkeep of the library folders, done when the running program first opens each one
// rather than for all of them at the start: a full store holds thousands of files in each of
// its 100 library folders, and a start would list them all.
class LibraryUpkeep {
public:
    // Makes an existing library folder fit to be read and written, once per run: private
    // (0700), without leftovers of interrupted writes, with its group name file in the
    // current form. A folder that does not exist yet is left for a later call.
    void tidy(const QString& libraryFolder);

private:
    QSet<QString> tidied_;
};

} // namespace tc
