#pragma once
#include <QFile>
#include <QString>

namespace tc {

// The one way the store opens a file: make an existing file writable again, then open it
// for binary reading and writing, creating it empty when it is missing.
// Returns false (and leaves `file` closed) when that cannot be done, or when the name is taken
// by anything but a regular file (see openStoreFileForReading).
bool openStoreFile(QFile& file, const QString& path);

// Opens an existing store file for reading (`mode` may add Unbuffered). False (and `file`
// closed) when it is missing or unreadable, and when it is not a regular file: a named pipe,
// socket, device or folder that a sync tool or a restored archive left under a store file's
// name would hold the reader for good or never end, so it reads as missing. Never waits.
bool openStoreFileForReading(QFile& file, const QString& path, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// Copies a regular file only, for the same reason, to a new file `to` (refused when it
// exists, as QFile::copy does). False when `from` is anything else or the copy failed; a copy
// cut short is removed.
[[nodiscard]] bool copyStoreFile(const QString& from, const QString& to);

// Creates a folder (and its parents) that only its owner may enter; a folder that exists
// already is the normal case and keeps its mode.
void createFolder(const QString& path);

// Replaces the whole content of `path` so that a crash or a full disk leaves either the old
// or the new bytes, never a torn file: the bytes go to `path` + kWriteScratchSuffix, reach
// the disk, and only then take the old file's place. The result is readable by its owner
// only. Returns false when any step failed; the old content is then untouched.
[[nodiscard]] bool writeWholeFile(const QString& path, const QByteArray& bytes);

// Renames `from` to `to`, replacing what is there in one go: a crash leaves the old or the
// new file. False when it could not be done.
[[nodiscard]] bool replaceFile(const QString& from, const QString& to);
// Adds `bytes` at the end of an existing file and lets them reach the disk. False when the
// file is missing or not all bytes reached it (a full disk), also when the failure only shows
// at close.
[[nodiscard]] bool appendToStoreFile(const QString& path, const QByteArray& bytes);

// The scratch file of an interrupted whole-file write: "<name>.new" beside its target.
inline constexpr char kWriteScratchSuffix[] = ".new";

// Removes what whole-file writes cut short by a crash left in `folder`.
void removeWriteLeftovers(const QString& folder);

// Deletes a file that may not exist; never fails for a missing file.
void deleteStoreFile(const QString& path);

} // namespace tc
