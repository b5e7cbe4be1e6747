#include "organisercalendar.h"

namespace OrganiserCalendar {

namespace {

// Rounds toward minus infinity, so that the year before a March-based year 0 counts right.
constexpr int floorDiv(int a, int b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

constexpr int floorMod(int a, int b)
{
    return a - floorDiv(a, b) * b;
}

} // namespace

const QStringList &monthNames()
{
    static const QStringList names = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
    return names;
}

bool isLeapYear(int year)
{
    return floorMod(year, 4) == 0 && (floorMod(year, 100) != 0 || floorMod(year, 400) == 0);
}

int daysInMonth(int month, int year)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

int weekday(int year, int month, int day)
{
    // January and February count as the last months of the year before, so that the leap
    // day ends the counted year; for year 0 that is year -1.
    static constexpr int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = month < 3 ? year - 1 : year;
    const int sum = y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) + offsets[month - 1] + day;
    return floorMod(sum, 7);
}

int MonthLayout::dayAt(int button) const
{
    const int day = button - first + 1;
    return day >= 1 && day <= days ? day : 0;
}

MonthLayout monthLayout(int month, int year)
{
    return {weekday(year, month, 1), daysInMonth(month, year)};
}

QString dateKey(int month, int day, int year)
{
    return QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(year);
}

} // namespace OrganiserCalendar
