#include "capture/ClockText.h"

#include <array>

namespace tc {

namespace {

// English whatever the locale: the caption looks the same on every desktop.
constexpr std::array<const char*, 7> kWeekdays = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 12> kMonths = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* daySuffix(int day)
{
    switch (day) {
    case 1:
    case 21:
    case 31:
        return "st";
    case 2:
    case 22:
        return "nd";
    case 3:
    case 23:
        return "rd";
    default:
        return "th";
    }
}

// Twelve-hour clock without a morning or afternoon mark; the hour after midnight reads "00".
QString hourText(int hour)
{
    if (hour == 0)
        return QStringLiteral("00");
    return QString::number(hour > 12 ? hour - 12 : hour);
}

} // namespace

QString clockText(const QDateTime& now)
{
    if (!now.isValid())
        return {};
    const QDate date = now.date();
    const QTime time = now.time();
    return QStringLiteral("%1  %2%3 %4 %5   %6:%7")
        .arg(QLatin1String(kWeekdays[date.dayOfWeek() - 1]))
        .arg(date.day())
        .arg(QLatin1String(daySuffix(date.day())))
        .arg(QLatin1String(kMonths[date.month() - 1]))
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(hourText(time.hour()))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace tc
