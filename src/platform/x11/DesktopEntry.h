#pragma once
#include <QByteArray>
#include <QString>

namespace tc {

// The program of a freedesktop .desktop file: the first word of the Exec key of its
// [Desktop Entry] group, with the entry's quoting undone. The entry's own arguments and
// field codes (%u, %f, ...) are dropped: our callers hand over their own argument. Empty
// when the file names no program.
QString desktopEntryProgram(const QByteArray& contents);

} // namespace tc
