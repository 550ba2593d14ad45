#pragma once
#include <QString>

namespace tc {

// Upkeep of a store at the start of the program (not of a listing, which only reads it).

// Removes the scratch files of whole-file writes that a crash cut short, in the application
// folder, the data folder, the clipboard folder and every library folder.
void removeStoreWriteLeftovers(const QString& appFolder, const QString& dataFolder);

// Makes a store that an earlier version created readable by its owner only: the folders
// 0700 (the application folder only when it is ours: a portable install may sit in a shared
// folder) and the program's own files in the application folder 0600.
void makeStorePrivate(const QString& appFolder, const QString& dataFolder);

} // namespace tc
