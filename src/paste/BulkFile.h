#pragma once
#include "core/SpacingState.h"

#include <QString>

namespace tc {

// Bulk.dat in the AppFolder: K (16-bit), the K bytes of the spacing keys, D (16-bit), the D
// bytes of their display text, then the text-stripping choice (16-bit).

// The longest keys or display text the file can hold (its lengths are signed 16-bit).
inline constexpr qsizetype kMaxSpacingBytes = 32767;

// The spacing state kept in Bulk.dat. A missing or empty file is created with the defaults
// (two Enters, no stripping); a file that cannot be read as a whole gives the defaults too.
SpacingState loadBulkFile(const QString& appFolder);

// Writes the state over the start of Bulk.dat; bytes after its end are left as they were.
// Returns false, leaving the file as it was, when it cannot be written or the state is
// longer than the file can hold.
[[nodiscard]] bool saveBulkFile(const QString& appFolder, const SpacingState& spacing);

// Where the file is: AppFolder/Bulk.dat.
QString bulkFilePath(const QString& appFolder);

} // namespace tc
