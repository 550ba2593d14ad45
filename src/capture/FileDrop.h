#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tc {

// The answer of stripFormat15 when a file list cannot be read on this system.
inline constexpr char kNoFileList[] = "x";

// The operating-system code of this platform (Linux); file lists are read as real
// DROPFILES structures under it.
inline constexpr char kLinuxOsCode[] = "LX";

// The file-list text of a CF_HDROP block: the paths, one per line (CR LF between them, no
// line break after the last), or "x" when the block cannot be read under `osCode`.
QByteArray stripFormat15(const QByteArray& hdropBlock, const QString& osCode);

// A CF_HDROP block as a Windows file drop holds it: the 20-byte DROPFILES header with
// wide characters, the paths in UTF-16LE each ended by a NUL, and an empty path at the end.
QByteArray makeHdropBlock(const QStringList& paths);

// The local paths named by the file: URLs of a text/uri-list; empty when it names none.
QStringList localPathsFromUriList(const QByteArray& uriList);

} // namespace tc
