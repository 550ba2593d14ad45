#pragma once
#include <QString>

namespace tc {

// What the store asks the file system about whose files it may use, one file for each system.

// Anything by that name, a link that leads nowhere included.
[[nodiscard]] bool entryExists(const QString& path);
// A folder this user may make files in.
[[nodiscard]] bool isWritableFolder(const QString& path);
// Only its owner may read it (a file) or enter it (a folder).
void keepFilePrivate(const QString& path);
void keepFolderPrivate(const QString& path);
// The same for a folder this user made; another's (a shared application folder) is left alone.
void keepOwnFolderPrivate(const QString& path);

} // namespace tc
