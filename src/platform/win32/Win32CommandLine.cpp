#include "platform/win32/Win32CommandLine.h"

namespace tc {
namespace {

// Blanks split words and a quote opens a quoted part; the C runtime of older programs also
// splits on a line feed or a vertical tab.
bool needsQuoting(const QString& argument)
{
    if (argument.isEmpty())
        return true;
    for (const QChar c : argument)
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'"')
            return true;
    return false;
}

// Inside quotes only the backslashes that come before a quote mean something: 2n of them give
// n, and 2n+1 give n and a quote that is part of the word.
QString quoted(const QString& argument)
{
    QString line = QStringLiteral("\"");
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        const qsizetype written = c == u'"' ? backslashes * 2 + 1 : backslashes;
        line += QString(written, u'\\');
        line += c;
        backslashes = 0;
    }
    // The closing quote follows the last ones, so they are doubled too.
    line += QString(backslashes * 2, u'\\');
    line += u'"';
    return line;
}

} // namespace

QString win32CommandLine(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty() || program.contains(u'"'))
        return {};
    // The program's word runs from a quote to the next one; backslashes in it are plain.
    QString line = u'"' + program + u'"';
    for (const QString& argument : arguments) {
        line += u' ';
        line += needsQuoting(argument) ? quoted(argument) : argument;
    }
    return line;
}

} // namespace tc
