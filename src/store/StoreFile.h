#pragma once
#include <QFile>
#include <QString>

namespace tc {

// The one way the store opens a file: make an existing file writable again, then open it
// for binary reading and writing, creating it empty when it is missing.
// Returns false (and leaves `file` closed) when that cannot be done.
bool openStoreFile(QFile& file, const QString& path);

// Creates a folder (and its parents); a folder that exists already is the normal case.
void createFolder(const QString& path);

// Replaces the whole content of `path` so that a crash or a full disk leaves either the old
// or the new bytes, never a torn file. Returns false when the new bytes could not be written.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

// Deletes a file that may not exist; never fails for a missing file.
void deleteStoreFile(const QString& path);

// Puts the file `from` in the place of `to`, replacing what `to` held; a missing `from` leaves
// nothing at `to`. True when `from` is gone afterwards.
bool moveStoreFile(const QString& from, const QString& to);

} // namespace tc
