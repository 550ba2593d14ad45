#pragma once
#include <QString>

namespace tc {

// The title of the program's windows and messages; the leading space is part of it.
inline QString applicationTitle()
{
    return QStringLiteral(" Tamber Clips");
}

} // namespace tc
