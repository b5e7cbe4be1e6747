#pragma once

#include <QString>
#include <QStringList>

// The organiser's calendar: the proleptic Gregorian calendar over the years it offers,
// year 0 included (a leap year, as the Gregorian rules make it).
namespace OrganiserCalendar {

constexpr int FirstYear = 0;
constexpr int LastYear = 3000;
constexpr int DayButtons = 42; // six weeks of seven days, Sunday first

// "January" to "December".
const QStringList &monthNames();

bool isLeapYear(int year);
// month 1 to 12.
int daysInMonth(int month, int year);
// 0 for Sunday to 6 for Saturday.
int weekday(int year, int month, int day);

// Where a month stands among the day buttons: day d on button first + d - 1.
struct MonthLayout
{
    int first = 0;
    int days = 0;

    // The day shown on a button, 0 for a button left empty.
    int dayAt(int button) const;
};
MonthLayout monthLayout(int month, int year);

// The agenda's key of a date: month/day/year without leading zeros, as 3/7/2024.
QString dateKey(int month, int day, int year);

} // namespace OrganiserCalendar
