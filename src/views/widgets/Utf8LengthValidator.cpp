#include "views/widgets/Utf8LengthValidator.h"

namespace tc {
namespace {

// Where the characters that end at `end` begin once `excess` bytes of them are taken off;
// `excess` keeps what is still to go when the text before `end` was too short.
int cutStart(const QString& text, int end, qsizetype& excess)
{
    int start = end;
    while (excess > 0 && start > 0) {
        const int width = start >= 2 && text[start - 1].isLowSurrogate() && text[start - 2].isHighSurrogate() ? 2 : 1;
        start -= width;
        excess -= QStringView(text).mid(start, width).toUtf8().size();
    }
    return start;
}

} // namespace

QValidator::State Utf8LengthValidator::validate(QString& text, int& cursor) const
{
    qsizetype excess = text.toUtf8().size() - maxBytes_;
    if (excess <= 0)
        return Acceptable;
    const int typedStart = cutStart(text, cursor, excess);
    text.remove(typedStart, cursor - typedStart);
    cursor = typedStart;
    const int endStart = cutStart(text, int(text.size()), excess);
    text.truncate(endStart);
    cursor = qMin(cursor, int(text.size()));
    return Acceptable;
}

} // namespace tc
