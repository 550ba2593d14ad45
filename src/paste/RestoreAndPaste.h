#pragma once
#include <QString>

namespace tc {

struct App;

// Puts the clip of `clipFile` back on the clipboard with every stored format, marks it as
// seen, brings the paste target to the front and, as the flags and the paste mode say,
// types the paste keystroke into it. Callers keep the capture tick stopped around it.
void restoreAndPaste(App& app, const QString& clipFile);

} // namespace tc
