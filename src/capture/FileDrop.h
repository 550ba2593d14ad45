#pragma once
#include "platform/FileDropBlock.h"

#include <QByteArray>
#include <QString>

namespace tc {

// The answer of stripFormat15 when a file list cannot be read on this system.
inline constexpr char kNoFileList[] = "x";

// The operating-system code of this platform (Linux); file lists are read as real
// DROPFILES structures under it.
inline constexpr char kLinuxOsCode[] = "LX";

// The file-list text of a CF_HDROP block: the paths, one per line (CR LF between them, no
// line break after the last), or "x" when the block cannot be read under `osCode`.
QByteArray stripFormat15(const QByteArray& hdropBlock, const QString& osCode);

} // namespace tc
