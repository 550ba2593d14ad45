#include "platform/x11/DesktopEntry.h"

#include <QList>

namespace tc {
namespace {

// The first word of an Exec value: a quoted word keeps its blanks and loses the escaping
// backslashes of '"', '`', '$' and '\'.
QString firstWord(const QString& exec)
{
    const QString value = exec.trimmed();
    if (!value.startsWith('"'))
        return value.section(' ', 0, 0, QString::SectionSkipEmpty);
    QString word;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == '"')
            return word;
        if (c == '\\' && i + 1 < value.size())
            word += value[++i];
        else
            word += c;
    }
    return {}; // an unclosed quote names nothing
}

} // namespace

QString desktopEntryProgram(const QByteArray& contents)
{
    bool inEntry = false;
    for (const QByteArray& rawLine : contents.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry || !line.startsWith("Exec"))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || line.left(equals).trimmed() != "Exec")
            continue;
        return firstWord(QString::fromUtf8(line.mid(equals + 1)));
    }
    return {};
}

} // namespace tc
