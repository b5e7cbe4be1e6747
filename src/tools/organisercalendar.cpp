#include "organisercalendar.h"

#include <QDate>

namespace OrganiserCalendar {

namespace {

// QDate counts no year 0: its year before 1 is -1, so year 0 and the years before it are
// QDate's year one less.
int dateYear(int year)
{
    return year <= 0 ? year - 1 : year;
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
    return QDate::isLeapYear(dateYear(year));
}

int daysInMonth(int month, int year)
{
    if (month < 1 || month > 12)
        return 0;
    return QDate(dateYear(year), month, 1).daysInMonth();
}

int weekday(int year, int month, int day)
{
    return QDate(dateYear(year), month, day).dayOfWeek() % 7; // QDate counts Monday 1 to Sunday 7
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
