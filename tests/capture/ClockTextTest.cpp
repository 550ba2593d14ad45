/*
 * Checks that clockText writes a date and time as weekday, day with its ordinal suffix, short
 * month, two-digit year and a twelve-hour time with no AM or PM, each case fixing one rule.
 */
#include "capture/ClockText.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(ClockText, WritesWeekdayDayWithSuffixMonthYearAndTwelveHourTime)
{
    // Hour 0 prints as 00 rather than 12, hour 12 stays 12, and other hours drop their leading
    // zero. Days 11 to 13 take th, while 21, 22 and 23 take st, nd and rd.
    const struct {
        QDate date;
        QTime time;
        const char* text;
    } cases[] = {
        {{2004, 1, 5}, {15, 7}, "Monday  5th Jan 04   3:07"},
        {{2004, 1, 31}, {0, 15}, "Saturday  31st Jan 04   00:15"},
        {{2004, 1, 1}, {13, 5}, "Thursday  1st Jan 04   1:05"},
        {{2004, 1, 2}, {12, 30}, "Friday  2nd Jan 04   12:30"},
        {{2004, 1, 3}, {12, 0}, "Saturday  3rd Jan 04   12:00"},
        {{2004, 1, 11}, {0, 0}, "Sunday  11th Jan 04   00:00"},
        {{2004, 1, 12}, {1, 0}, "Monday  12th Jan 04   1:00"},
        {{2004, 1, 13}, {23, 59}, "Tuesday  13th Jan 04   11:59"},
        {{2004, 2, 21}, {9, 9}, "Saturday  21st Feb 04   9:09"},
        {{2004, 2, 22}, {10, 10}, "Sunday  22nd Feb 04   10:10"},
        {{2004, 2, 23}, {11, 11}, "Monday  23rd Feb 04   11:11"},
        {{2010, 12, 25}, {18, 45}, "Saturday  25th Dec 10   6:45"},
        {{2000, 6, 4}, {12, 59}, "Sunday  4th Jun 00   12:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clockText(QDateTime(c.date, c.time)), c.text);
}

} // namespace
} // namespace tc
