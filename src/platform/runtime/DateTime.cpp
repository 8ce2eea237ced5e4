#include "platform/runtime/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {
namespace {

// Days from 30 December 1899 to 1 January 1970.
constexpr long long kUnixEpochDay = 25569;

// Days since 1 January 1970 of a proleptic Gregorian date.
long long daysFromCivil(long long y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

// The day number (whole days from day 0) and the seconds into that day,
// rounded to the nearest second with 24:00 carried into the next day.
void splitSerial(double when, long long& dayNumber, long long& seconds) {
    double whole = std::trunc(when);
    double fraction = std::fabs(when - whole);
    dayNumber = static_cast<long long>(whole);
    seconds = std::llround(fraction * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++dayNumber;
    }
}

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string twoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

std::string fourDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 4 ? std::string(4 - s.size(), '0') + s : s;
}

int weekdayOfDay(long long dayNumber) {
    // Day 0 was a Saturday.
    return static_cast<int>(((dayNumber % 7) + 7 + 6) % 7) + 1;
}

bool startsWithNoCase(std::string_view s, std::size_t i, std::string_view what) {
    return s.size() - i >= what.size() && EqualsNoCase(s.substr(i, what.size()), what);
}

std::size_t runLength(std::string_view s, std::size_t i, char lower) {
    std::size_t n = 0;
    while (i + n < s.size() && ToLowerAnsi(s[i + n]) == lower) ++n;
    return n;
}

// The 12-hour markers a pattern may hold, longest first.
const char* const kMarkers[] = {"AM/PM", "AMPM", "A/P"};

std::size_t markerAt(std::string_view s, std::size_t i) {
    for (const char* m : kMarkers)
        if (startsWithNoCase(s, i, m)) return std::string_view(m).size();
    return 0;
}

bool usesTwelveHourClock(std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (c == '"') {
            while (++i < pattern.size() && pattern[i] != '"') {
            }
        } else if (markerAt(pattern, i) > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

double DateSerial(int year, int month, int day) {
    long long y = year;
    if (y >= 0 && y <= 29)
        y += 2000;
    else if (y >= 30 && y <= 99)
        y += 1900;
    long long m0 = static_cast<long long>(month) - 1;
    y += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    int m = static_cast<int>(((m0 % 12) + 12) % 12) + 1;
    long long serial = daysFromCivil(y, m, 1) + kUnixEpochDay + (static_cast<long long>(day) - 1);
    int cy, cm, cd;
    civilFromDays(serial - kUnixEpochDay, cy, cm, cd);
    if (cy < 100 || cy > 9999) raiseError(err::InvalidProcedureCall);
    return static_cast<double>(serial);
}

double TimeSerial(int hour, int minute, int second) {
    return (static_cast<double>(hour) * 3600.0 + static_cast<double>(minute) * 60.0 + second) / 86400.0;
}

DateParts SplitDate(double when) {
    long long dayNumber, seconds;
    splitSerial(when, dayNumber, seconds);
    DateParts p;
    civilFromDays(dayNumber - kUnixEpochDay, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

double JoinDate(const DateParts& p) {
    double date = DateSerial(p.year, p.month, p.day);
    double time = TimeSerial(p.hour, p.minute, p.second);
    // Before day 0 the time still counts forward from the start of the day.
    return date >= 0 ? date + time : date - time;
}

int Year(double when) { return SplitDate(when).year; }
int Month(double when) { return SplitDate(when).month; }
int Day(double when) { return SplitDate(when).day; }
int Hour(double when) { return SplitDate(when).hour; }
int Minute(double when) { return SplitDate(when).minute; }
int Second(double when) { return SplitDate(when).second; }

int Weekday(double when, int firstDayOfWeek) {
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7) raiseError(err::InvalidProcedureCall);
    long long dayNumber, seconds;
    splitSerial(when, dayNumber, seconds);
    return (weekdayOfDay(dayNumber) - firstDayOfWeek + 7) % 7 + 1;
}

std::string MonthName(int month, bool abbreviate) {
    if (month < 1 || month > 12) raiseError(err::InvalidProcedureCall);
    std::string name = kMonths[month - 1];
    return abbreviate ? name.substr(0, 3) : name;
}

std::string WeekdayName(int weekday, bool abbreviate) {
    if (weekday < 1 || weekday > 7) raiseError(err::InvalidProcedureCall);
    std::string name = kDays[weekday - 1];
    return abbreviate ? name.substr(0, 3) : name;
}

double Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return JoinDate({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

double Today() { return std::trunc(Now()); }

double Timer() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto sinceSecond = now - std::chrono::system_clock::from_time_t(t);
    double fraction = std::chrono::duration<double>(sinceSecond).count();
    if (fraction < 0 || fraction >= 1) fraction = 0;
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + fraction;
}

std::string FormatDate(double when, std::string_view pattern) {
    // 1 January 100 to the last second of 31 December 9999.
    if (!(when > -657435.0 && when < 2958466.0)) return {};
    long long dayNumber, seconds;
    splitSerial(when, dayNumber, seconds);
    DateParts p = SplitDate(when);
    const bool twelveHour = usesTwelveHourClock(pattern);

    auto shortDate = [&] { return twoDigits(p.day) + "/" + twoDigits(p.month) + "/" + fourDigits(p.year); };
    auto longTime = [&] { return twoDigits(p.hour) + ":" + twoDigits(p.minute) + ":" + twoDigits(p.second); };
    auto general = [&] {
        if (dayNumber == 0 && seconds != 0) return longTime();
        return seconds != 0 ? shortDate() + " " + longTime() : shortDate();
    };
    if (pattern.empty()) return general();

    int hour = p.hour;
    if (twelveHour) {
        hour %= 12;
        if (hour == 0) hour = 12;
    }
    const int weekday = weekdayOfDay(dayNumber);
    const long long jan1 = daysFromCivil(p.year, 1, 1) + kUnixEpochDay;
    const int dayOfYear = static_cast<int>(dayNumber - jan1) + 1;

    std::string out;
    bool afterHour = false;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        char lc = ToLowerAnsi(c);
        if (c == '\\') {
            if (i + 1 < pattern.size()) out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (c == '"') {
            while (++i < pattern.size() && pattern[i] != '"') out += pattern[i];
            ++i;
            continue;
        }
        if (std::size_t m = markerAt(pattern, i)) {
            std::string_view marker = pattern.substr(i, m);
            bool pm = p.hour >= 12;
            if (m == 3) {  // A/P or a/p
                out += pm ? marker[2] : marker[0];
            } else if (m == 5) {  // AM/PM or am/pm
                out += pm ? std::string(marker.substr(3, 2)) : std::string(marker.substr(0, 2));
            } else {
                out += pm ? "PM" : "AM";
            }
            i += m;
            afterHour = false;
            continue;
        }
        std::size_t n = runLength(pattern, i, lc);
        bool token = true;
        switch (lc) {
            case 'c':
                out += general();
                n = 1;
                break;
            case 'd':
                if (n == 1) out += std::to_string(p.day);
                else if (n == 2) out += twoDigits(p.day);
                else if (n == 3) out += WeekdayName(weekday, true);
                else if (n == 4) out += WeekdayName(weekday);
                else if (n == 5) out += shortDate();
                else {
                    n = 6;
                    out += std::to_string(p.day) + " " + MonthName(p.month) + " " + fourDigits(p.year);
                }
                break;
            case 'w':
                if (n >= 2) {
                    n = 2;
                    int jan1Weekday = weekdayOfDay(jan1);
                    out += std::to_string((dayOfYear - 1 + jan1Weekday - 1) / 7 + 1);
                } else {
                    out += std::to_string(weekday);
                }
                break;
            case 'm':
                if (n <= 2) {
                    int v = afterHour ? p.minute : p.month;
                    out += n == 1 ? std::to_string(v) : twoDigits(v);
                } else if (n == 3) {
                    out += MonthName(p.month, true);
                } else {
                    n = 4;
                    out += MonthName(p.month);
                }
                break;
            case 'q':
                n = 1;
                out += std::to_string((p.month - 1) / 3 + 1);
                break;
            case 'y':
                if (n >= 4) {
                    n = 4;
                    out += fourDigits(p.year);
                } else if (n >= 2) {
                    n = 2;
                    out += twoDigits(p.year % 100);
                } else {
                    out += std::to_string(dayOfYear);
                }
                break;
            case 'h':
                n = n >= 2 ? 2 : 1;
                out += n == 1 ? std::to_string(hour) : twoDigits(hour);
                break;
            case 'n':
                n = n >= 2 ? 2 : 1;
                out += n == 1 ? std::to_string(p.minute) : twoDigits(p.minute);
                break;
            case 's':
                n = n >= 2 ? 2 : 1;
                out += n == 1 ? std::to_string(p.second) : twoDigits(p.second);
                break;
            case 't':
                if (n >= 5) {
                    n = 5;
                    out += longTime();
                } else {
                    n = 1;
                    out += c;
                    token = false;
                }
                break;
            default:
                n = 1;
                out += c;  // separators "/" and ":" and any other character
                token = false;
                break;
        }
        if (token) afterHour = lc == 'h';
        i += n;
    }
    return out;
}

}  // namespace fluvanta
