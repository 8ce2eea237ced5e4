#include "platform/runtime/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;

TEST(DateTime, DayNumbers) {
    EXPECT_EQ(DateSerial(1899, 12, 30), 0);
    EXPECT_EQ(DateSerial(1900, 1, 1), 2);
    EXPECT_EQ(DateSerial(2000, 1, 1), 36526);
    EXPECT_EQ(DateSerial(24, 3, 5), DateSerial(2024, 3, 5));   // 0..29 -> 2000s
    EXPECT_EQ(DateSerial(95, 1, 1), DateSerial(1995, 1, 1));   // 30..99 -> 1900s
    EXPECT_EQ(DateSerial(2020, 13, 1), DateSerial(2021, 1, 1));
    EXPECT_EQ(DateSerial(2020, 0, 1), DateSerial(2019, 12, 1));
    EXPECT_EQ(DateSerial(2020, 3, 0), DateSerial(2020, 2, 29));
    EXPECT_EQ(DateSerial(2021, 2, 29), DateSerial(2021, 3, 1));
    EXPECT_DOUBLE_EQ(TimeSerial(12, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(TimeSerial(25, 0, 0), 1 + 1.0 / 24);
    try {
        DateSerial(10000, 1, 1);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidProcedureCall);
    }
}

TEST(DateTime, PartsRoundTripOverManyDates) {
    // Every 97th day over four centuries, with a time that moves too.
    for (double day = -657434 + 2; day < 2958465; day += 97) {
        double when = day + (day >= 0 ? 1 : -1) * TimeSerial(static_cast<int>(std::fmod(std::fabs(day), 24)), 7, 31);
        DateParts p = SplitDate(when);
        ASSERT_DOUBLE_EQ(JoinDate(p), when) << day;
        ASSERT_EQ(DateSerial(p.year, p.month, p.day), std::trunc(when)) << day;
    }
}

TEST(DateTime, ComponentsAndRounding) {
    double when = DateSerial(2024, 2, 29) + TimeSerial(23, 59, 58);
    EXPECT_EQ(Year(when), 2024);
    EXPECT_EQ(Month(when), 2);
    EXPECT_EQ(Day(when), 29);
    EXPECT_EQ(Hour(when), 23);
    EXPECT_EQ(Minute(when), 59);
    EXPECT_EQ(Second(when), 58);
    // Half a second before midnight rounds into the next day.
    double late = DateSerial(2024, 2, 29) + (86400 - 0.4) / 86400;
    EXPECT_EQ(Day(late), 1);
    EXPECT_EQ(Month(late), 3);
    EXPECT_EQ(Hour(late), 0);
    // Before day 0 the fraction still counts forward within the day.
    DateParts p = SplitDate(-1.25);
    EXPECT_EQ(p.year, 1899);
    EXPECT_EQ(p.month, 12);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_EQ(Weekday(DateSerial(2024, 3, 5)), 3);  // a Tuesday
    EXPECT_EQ(Weekday(0), 7);                        // 30/12/1899, a Saturday
    EXPECT_EQ(Weekday(DateSerial(2024, 3, 5), 2), 2);
}

TEST(DateTime, Patterns) {
    double when = DateSerial(2024, 3, 5) + TimeSerial(14, 7, 9);
    struct Case {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dd/MM/yyyy HH:mm:ss", "05/03/2024 14:07:09"},
        {"dd/mm/yyyy", "05/03/2024"},
        {"ddddd", "05/03/2024"},
        {"ddddd hh:NN:SS", "05/03/2024 14:07:09"},
        {"dddd", "Tuesday"},
        {"dd mmm yyyy", "05 Mar 2024"},
        {"YYYYMMDD-HHnnSS", "20240305-140709"},
        {"d/m/yy", "5/3/24"},
        {"dddddd", "5 March 2024"},
        {"h:nn AM/PM", "2:07 PM"},
        {"hh:nn a/p", "02:07 p"},
        {"ttttt", "14:07:09"},
        {"\"Week \"ww, q", "Week 10, 1"},
        {"y w", "65 3"},  // 31 + 29 + 5 days into a leap year; a Tuesday
        {"yyyy\\", "2024"},  // a backslash with nothing after it writes nothing
        {"\\d\\a\\y d", "day 5"},
        {"d\\h", "5h"},  // an escaped last character is written
        {"", "05/03/2024 14:07:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDate(when, c.pattern), c.expected) << c.pattern;
    // Weeks begin on Sunday and week 1 holds 1 January: 1 January 2024 was
    // a Monday, so Saturday 6 January ends week 1 and Sunday 7 January
    // begins week 2; 31 December 2024, a Tuesday, is in week 53.
    EXPECT_EQ(FormatDate(DateSerial(2024, 1, 6), "ww"), "1");
    EXPECT_EQ(FormatDate(DateSerial(2024, 1, 7), "ww"), "2");
    EXPECT_EQ(FormatDate(DateSerial(2024, 12, 31), "ww"), "53");
    EXPECT_EQ(FormatDate(DateSerial(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(FormatDate(TimeSerial(6, 0, 0)), "06:00:00");
    EXPECT_EQ(FormatDate(DateSerial(2024, 3, 5), "hh:nn AM/PM"), "12:00 AM");
}

TEST(DateTime, ADayNumberOutsideTheYearsADateCanHoldIsNoDate) {
    // Before day 0 the time counts forward from the start of the day.
    EXPECT_EQ(FormatDate(-657434.5, "dd/mm/yyyy hh:nn"), "01/01/0100 12:00");
    EXPECT_EQ(FormatDate(2958465.5, "dd/mm/yyyy hh:nn"), "31/12/9999 12:00");
    for (double when : {-657435.0, 2958466.0, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(FormatDate(when, "dd/mm/yyyy"), "") << when;
}

TEST(DateTime, NowIsTodayWithTheTimeOfDay) {
    double now = Now();
    EXPECT_GT(now, DateSerial(2020, 1, 1));
    EXPECT_EQ(Today(), std::trunc(now));  // fails only across midnight
    double t = Timer();
    EXPECT_GE(t, 0);
    EXPECT_LT(t, 86400);
    // Timer counts the seconds since local midnight, as Now tells the time.
    const double sinceMidnight = (Now() - Today()) * 86400;
    t = Timer();
    if (sinceMidnight > 5 && sinceMidnight < 86395) {
        EXPECT_NEAR(t, sinceMidnight, 2.0);
    }
}

// The first and the last moments of a year that begins on a Sunday, and the
// twelve-hour clock at both of its twelves.
TEST(DateTime, PatternsAtTheEdgesOfTheYearAndTheDay) {
    const double newYear = DateSerial(2023, 1, 1) + TimeSerial(0, 5, 7);   // a Sunday
    const double lastDay = DateSerial(2023, 12, 31) + TimeSerial(12, 30, 0);
    const double evening = DateSerial(2023, 7, 14) + TimeSerial(23, 4, 5);  // a Friday
    EXPECT_EQ(DateSerial(2023, 1, 1), 44927);
    const struct {
        double when;
        const char* pattern;
        const char* text;
    } cases[] = {
        {newYear, "h:n:s", "0:5:7"},
        {newYear, "hh:nn AM/PM", "12:05 AM"},
        {newYear, "h AMPM", "12 AM"},
        {newYear, "A/P", "A"},
        {newYear, "ddd dd mmmm yy", "Sun 01 January 23"},
        {newYear, "w ww q y", "1 1 1 1"},
        {newYear, "c", "01/01/2023 00:05:07"},
        {newYear, "ttttt", "00:05:07"},
        {newYear, "h:m m/d", "0:5 1/1"},  // m after an hour is the minute
        {lastDay, "hh:nn am/pm", "12:30 pm"},
        {lastDay, "h:nn A/P", "12:30 P"},
        {lastDay, "y q ww w", "365 4 53 1"},
        {lastDay, "ddd mmm", "Sun Dec"},
        {lastDay, "dddd d mmmm yyyy", "Sunday 31 December 2023"},
        {evening, "h AM/PM", "11 PM"},
        {evening, "hh:nn:ss", "23:04:05"},
        {evening, "dddd q w y", "Friday 3 6 195"},  // 181 days to 30 June, then 14
        {evening, "yyyymmdd\"T\"hhnnss", "20230714T230405"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDate(c.when, c.pattern), c.text) << c.pattern;
}

TEST(DateTime, NamesWeekdaysAndTheirRanges) {
    EXPECT_EQ(MonthName(9, true), "Sep");
    EXPECT_EQ(MonthName(12), "December");
    EXPECT_EQ(WeekdayName(7), "Saturday");
    EXPECT_EQ(WeekdayName(2, true), "Mon");
    for (int bad : {0, 13}) EXPECT_THROW(MonthName(bad), RuntimeError) << bad;
    for (int bad : {0, 8}) EXPECT_THROW(WeekdayName(bad), RuntimeError) << bad;
    const double sunday = DateSerial(2023, 1, 1);
    const double saturday = DateSerial(2022, 12, 31);
    EXPECT_EQ(Weekday(sunday), 1);
    EXPECT_EQ(Weekday(sunday, 7), 2);  // weeks from Saturday
    EXPECT_EQ(Weekday(saturday, 7), 1);
    EXPECT_EQ(Weekday(saturday, 1), 7);
    EXPECT_EQ(Weekday(sunday + 0.99), 1);
    for (int bad : {0, 8}) EXPECT_THROW(Weekday(sunday, bad), RuntimeError) << bad;
    // 1 December 1899, 29 days before day 0 (a Saturday), was a Friday;
    // its time still counts forward from its midnight.
    EXPECT_EQ(DateSerial(1899, 12, 1), -29);
    EXPECT_EQ(Weekday(-29.75), 6);
    EXPECT_EQ(FormatDate(-29.75, "dd/mm/yyyy hh:nn"), "01/12/1899 18:00");
}

TEST(DateTime, DateSerialCarriesAndItsRange) {
    // Day 0 and the days after it count their time forward from their day
    // number, those before it back from theirs.
    EXPECT_EQ(JoinDate({1899, 12, 30, 6, 0, 0}), 0.25);
    EXPECT_EQ(JoinDate({1899, 12, 31, 18, 0, 0}), 1.75);
    EXPECT_EQ(JoinDate({1899, 12, 29, 6, 0, 0}), -1.25);
    EXPECT_EQ(DateSerial(2020, -1, 1), DateSerial(2019, 11, 1));
    EXPECT_EQ(DateSerial(2020, -12, 1), DateSerial(2018, 12, 1));
    EXPECT_EQ(DateSerial(2020, 25, 1), DateSerial(2022, 1, 1));
    EXPECT_EQ(DateSerial(2020, 1, -1), DateSerial(2019, 12, 30));
    EXPECT_EQ(DateSerial(2020, 1, 367), DateSerial(2021, 1, 1));  // 2020 had 366 days
    EXPECT_EQ(DateSerial(29, 1, 1), DateSerial(2029, 1, 1));
    EXPECT_EQ(DateSerial(30, 1, 1), DateSerial(1930, 1, 1));
    EXPECT_EQ(DateSerial(99, 13, 1), DateSerial(2000, 1, 1));
    EXPECT_EQ(DateSerial(9999, 12, 31), 2958465);
    EXPECT_EQ(DateSerial(100, 1, 1), -657434);
    EXPECT_THROW(DateSerial(100, 1, 0), RuntimeError);
    EXPECT_THROW(DateSerial(9999, 12, 32), RuntimeError);
    EXPECT_DOUBLE_EQ(TimeSerial(0, 90, 0), 1.5 / 24);
    EXPECT_DOUBLE_EQ(TimeSerial(0, 0, 30), 30.0 / 86400);
    EXPECT_DOUBLE_EQ(TimeSerial(-1, 0, 0), -1.0 / 24);
    // Seconds round to the nearest: 1.4 s is 1 s, 1.6 s is 2 s.
    const double day = DateSerial(2023, 1, 1);
    EXPECT_EQ(Second(day + 1.4 / 86400), 1);
    EXPECT_EQ(Second(day + 1.6 / 86400), 2);
    EXPECT_EQ(Minute(day + 59.6 / 86400), 1);
}
