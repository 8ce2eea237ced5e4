#include "platform/runtime/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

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
