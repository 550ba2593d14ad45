#pragma once
#include <QIcon>

namespace tc {

// The program's icon: a clipboard with a clip, drawn at the sizes the desktop asks for.
QIcon appIcon();

} // namespace tc
