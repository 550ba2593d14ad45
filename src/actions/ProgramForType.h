#pragma once
#include <QString>
#include <optional>

namespace tc {

class Shell;

// The program the desktop opens files of type `extension` (no dot, e.g. "txt") with.
// Nothing for a blank type, a type the MIME database does not know, or a type without a
// default application. No file is needed for the lookup.
std::optional<QString> findProgramForType(Shell& shell, const QString& extension);

} // namespace tc
