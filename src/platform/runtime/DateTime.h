#pragma once
// Dates and times as the run time holds them: a Double counting days from
// 30 December 1899 (day 0), the fraction being the time of day
// (0.5 = noon). 1 January 2000 is 36526. For dates before day 0 the whole
// part counts back and the fraction still moves forward within the day:
// -1.25 is 29 December 1899, 06:00.
//
// Components are read to the nearest second; a time that rounds to 24:00
// belongs to the next day.
//
// Texts never depend on the machine's locale: the short date is
// "dd/mm/yyyy", the long date "d mmmm yyyy", the time "hh:nn:ss", with
// English month and day names.
#include <string>
#include <string_view>

namespace fluvanta {

// Day number of a date. Years 0 to 29 mean 2000 to 2029, 30 to 99 mean 1930
// to 1999. Months and days outside their range carry over, as the run time's
// DateSerial does: DateSerial(2020, 13, 1) is 1 January 2021, day 0 of a
// month is the last day of the month before. Raises error 5 when the date
// falls outside the years 100 to 9999.
double DateSerial(int year, int month, int day);

// The fraction of a day of a time: (hour x 3600 + minute x 60 + second) / 86400;
// values beyond their ranges carry over (TimeSerial(25, 0, 0) = 1 + 1/24).
double TimeSerial(int hour, int minute, int second);

// Date and time components of a day number.
struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};
DateParts SplitDate(double when);
// DateSerial + TimeSerial of the parts (for dates from day 0 on).
double JoinDate(const DateParts& parts);

int Year(double when);
int Month(double when);
int Day(double when);
int Hour(double when);
int Minute(double when);
int Second(double when);
// Day of the week, 1 = Sunday ... 7 = Saturday (with the default first day).
// `firstDayOfWeek` 1 (Sunday) to 7 (Saturday) numbers the days from it.
int Weekday(double when, int firstDayOfWeek = 1);

// English names: MonthName(1) = "January", MonthName(1, true) = "Jan";
// WeekdayName(1) = "Sunday". Raise error 5 outside 1..12 / 1..7.
std::string MonthName(int month, bool abbreviate = false);
std::string WeekdayName(int weekday, bool abbreviate = false);

// The present local date and time to the whole second (Now), today's date
// with no time (Today, the run time's Date), and the seconds since local
// midnight with their fraction (Timer).
double Now();
double Today();
double Timer();

// Date and time patterns (letters in any case):
//   d dd          day, without / with a leading zero
//   ddd dddd      weekday name, short / full
//   ddddd         short date (dd/mm/yyyy);  dddddd  long date (d mmmm yyyy)
//   w ww          weekday number / week of the year (week 1 holds 1 January)
//   m mm          month, or minutes when the date or time part before it
//                 is an hour (h, hh): in "dd/MM/yyyy HH:mm:ss" the first MM
//                 is the month, the second mm the minutes
//   mmm mmmm      month name, short / full
//   q             quarter;  y  day of the year;  yy  yyyy  year
//   h hh  n nn  s ss   hour, minute, second (hh 00..23)
//   ttttt         time (hh:nn:ss);  c  short date, then the time when not 0
//   AM/PM am/pm A/P a/p AMPM   12-hour clock with that marker
//   / and :       the date and time separators ("/" and ":")
//   \x, "text"    literal text; any other character stands for itself
// An empty pattern gives the "c" form. A day number outside the years 100 to
// 9999 (as a damaged file may hold), or no number, is no date: "".
// Example: FormatDate(DateSerial(2024, 3, 5) + TimeSerial(14, 7, 9),
//                     "dd/MM/yyyy HH:mm:ss") = "05/03/2024 14:07:09".
std::string FormatDate(double when, std::string_view pattern = {});

}  // namespace fluvanta
