#pragma once
#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

namespace tc {

// A CF_HDROP block as a Windows file drop holds it: the 20-byte DROPFILES header with
// wide characters, the paths in UTF-16LE each ended by a NUL, and an empty path at the end.
QByteArray makeHdropBlock(const QStringList& paths);

// The paths of a CF_HDROP block, as UTF-8, read from the DROPFILES header's offset in wide or
// 8-bit characters as the header says; nothing when the block is inconsistent or a path runs
// off its end.
std::optional<QList<QByteArray>> hdropBlockPaths(const QByteArray& hdropBlock);

// The local paths named by the file: URLs of a text/uri-list; empty when it names none.
QStringList localPathsFromUriList(const QByteArray& uriList);

} // namespace tc
