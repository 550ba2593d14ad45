#pragma once
#include <QString>
#include <QStringList>

namespace tc {

// The command line CreateProcessW takes to start `program` with exactly `arguments`: written
// so that CommandLineToArgvW, and the C runtime every program splits its line with, give back
// these strings unchanged, whatever blanks, quotes and backslashes they hold. The program is
// always quoted, so a path with blanks is one name. Empty when the program cannot be written:
// an empty name, or one holding a quote, which the rule for the program's word cannot carry
// (no Windows file name holds one).
[[nodiscard]] QString win32CommandLine(const QString& program, const QStringList& arguments);

} // namespace tc
