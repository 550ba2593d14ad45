#pragma once
#include "store/ClipFile.h"

namespace tc {

// Whether a stored record is one of the forms in which a clip hands files to a file manager:
// CF_HDROP and its "FileName", a text/uri-list of local files, the copied-files targets of
// the GNOME, MATE and KDE file managers. With file clips off none of them is restored.
bool isFileListForm(const FormatRecord& record);

} // namespace tc
