#pragma once
#include <QDateTime>
#include <QString>

namespace tc {

// The date and time shown in the main window's caption, e.g. "Monday  5th Jan 04   3:07".
QString clockText(const QDateTime& now);

} // namespace tc
