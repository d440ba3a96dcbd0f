/*
 * Converts between epoch milliseconds, seconds, calendar dates and display strings, in UTC or on
 * the device's local clock. UTC dates go through UtcDate, which uses chrono's calendar; local
 * results go through LocalTime, which asks the C library for the time zone's rules at that moment.
 * Nothing is stored between calls.
 */
#include "core/utils/TimeUtils.h"

#include <ctime>

#include "engine/time/WallClock.h"

namespace QvCore::Utils {
namespace {

using std::chrono::floor;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

// Flooring to whole days keeps times before 1970 on the right date: -1 ms falls on 31 December
// 1969, where truncation would give 1 January 1970.
std::chrono::year_month_day UtcDate(std::int64_t eventTime) {
    return std::chrono::year_month_day(
        floor<std::chrono::days>(TimeUtils::DateTime(milliseconds(eventTime))));
}

std::tm LocalTime(std::int64_t eventTime) {
    const std::time_t time =
        static_cast<std::time_t>(floor<seconds>(milliseconds(eventTime)).count());
    std::tm local{};
    // localtime_r fills the caller's own struct, and tm_gmtoff then holds the offset in force at
    // this time, daylight saving included.
    localtime_r(&time, &local);
    return local;
}

}  // namespace

std::int64_t TimeUtils::GetEpochTimeMills() {
    return engine::WallClock::NowMilliseconds();
}

std::int64_t TimeUtils::GetEpochTimeSeconds() {
    return GetEpochTimeMills() / SECOND;
}

std::int64_t TimeUtils::GetTimeMills(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Dates that do not exist stop before the conversion: 30 February gives 0, while 29 February
    // 2024 passes.
    if (month < 1 || day < 1 || !date.ok()) {
        return 0;
    }
    const std::int64_t ms =
        std::chrono::duration_cast<milliseconds>(std::chrono::sys_days(date).time_since_epoch())
            .count();
    return ms > 0 ? ms : 0;
}

int TimeUtils::GetUTCOffsetHours() {
    // Integer division cuts toward zero, so an offset of -12600 seconds (-3:30) gives -3.
    return static_cast<int>(LocalTime(GetEpochTimeMills()).tm_gmtoff / 3600);
}

std::int64_t TimeUtils::GetLocalTimeMills(std::int64_t eventTime) {
    // tm_gmtoff is in seconds: an offset of 19800 (+5:30) moves time 0 to 19800000, which reads as
    // 05:30.
    return eventTime + static_cast<std::int64_t>(LocalTime(eventTime).tm_gmtoff) * SECOND;
}

TimeUtils::DateTime TimeUtils::GetDateTimeFromEpochTime(std::int64_t eventTime) {
    return DateTime(milliseconds(eventTime));
}

std::string TimeUtils::GetDateStringFromEpochTime(std::int64_t eventTime) {
    const std::chrono::year_month_day date = UtcDate(eventTime);
    return std::to_string(static_cast<unsigned>(date.day())) + " " +
           kMonthNames[static_cast<unsigned>(date.month()) - 1] + " " +
           std::to_string(static_cast<int>(date.year()));
}

std::string TimeUtils::GetDateStringAsNumberFormatFromEpochTime(std::int64_t eventTime) {
    const std::chrono::year_month_day date = UtcDate(eventTime);
    const unsigned month = static_cast<unsigned>(date.month());
    // The second remainder keeps negative years within 0 to 99: -5 becomes 95, and 2024 gives 24.
    const int yearInCentury = ((static_cast<int>(date.year()) % 100) + 100) % 100;
    auto twoDigits = [](int value) {
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    return std::to_string(static_cast<unsigned>(date.day())) + "." +
           twoDigits(static_cast<int>(month)) + "." + twoDigits(yearInCentury);
}

std::int64_t TimeUtils::ConvertDateTimeToEpochTime(std::chrono::system_clock::time_point date) {
    return std::chrono::round<milliseconds>(date.time_since_epoch()).count();
}

double TimeUtils::MillisecondsToSeconds(std::int64_t ms) {
    return static_cast<double>(ms) / 1000.0;
}

std::chrono::year_month_day TimeUtils::GetLocalDate(std::int64_t eventTime) {
    const std::tm local = LocalTime(eventTime);
    // tm counts years from 1900 and months from 0, so 124 and 2 become March 2024.
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

}  // namespace QvCore::Utils
