#pragma once
#include <QByteArrayView>
#include <QString>

namespace tc {

// The scratch file of a FormatBlock, one file for each system: gone with its last handle,
// crash or not, never seen by anyone else.

// A new scratch file in `folder` (which exists), open for reading and writing; -1 when it
// cannot be made.
[[nodiscard]] int openScratchFile(const QString& folder);
// Every byte at the end of the file, or false.
[[nodiscard]] bool appendToScratchFile(int fd, QByteArrayView bytes);
// Up to `size` bytes from `offset` on; the count read, or -1. Appends are not disturbed.
[[nodiscard]] qint64 readScratchFile(int fd, char* into, qint64 size, qint64 offset);
void closeScratchFile(int fd);

} // namespace tc
