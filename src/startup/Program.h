#pragma once
#include "platform/Platform.h"

#include <QString>

namespace tc {

// Runs the program with its main window on the given desktop, until it ends. Returns the
// process exit code.
int runProgram(Platform platform, const QString& appFolder);

} // namespace tc
