#pragma once
#include <QString>

namespace tc {

// Text from outside as one line for a terminal or a script: control characters would reach
// the terminal (escape sequences) or split the line, so they are written as escapes (\t, \n,
// \r, else \x and two hexadecimal digits), and a backslash is doubled so that the escapes stay
// unambiguous. Every other character is written as it is.
[[nodiscard]] QString escapedControls(const QString& text);

} // namespace tc
