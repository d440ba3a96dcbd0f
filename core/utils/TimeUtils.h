#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace QvCore::Utils {

// Time arithmetic on signed 64-bit milliseconds since 1 January 1970 00:00 UTC. "Now" is the
// engine's wall clock (engine::WallClock). Main thread only (the wall clock's rule).
class TimeUtils {
public:
    static constexpr std::int64_t SECOND = 1000;
    static constexpr std::int64_t MINUTE = 60000;
    static constexpr std::int64_t HOUR = 3600000;
    static constexpr std::int64_t DAY = 86400000;
    static constexpr std::int64_t MS_IN_DAYS = 86400000;

    // A UTC date and time to the millisecond.
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

    static std::int64_t GetEpochTimeMills();
    // Whole seconds (fraction dropped).
    static std::int64_t GetEpochTimeSeconds();
    // 00:00 UTC of that date; 0 when the date is not after the epoch or does not exist.
    static std::int64_t GetTimeMills(int year, int month, int day);
    // The whole-hours part of the device's current offset from UTC (+5:30 gives 5).
    static int GetUTCOffsetHours();
    static DateTime GetDateTimeFromEpochTime(std::int64_t eventTime);
    // "5 March 2024" (UTC date, English month names).
    static std::string GetDateStringFromEpochTime(std::int64_t eventTime);
    // "5.03.24" (UTC date).
    static std::string GetDateStringAsNumberFormatFromEpochTime(std::int64_t eventTime);
    // Rounded to the nearest millisecond, halves to even.
    static std::int64_t ConvertDateTimeToEpochTime(std::chrono::system_clock::time_point date);
    static double MillisecondsToSeconds(std::int64_t ms);

    // The reading of the device's local clock (its time zone) at that time, as milliseconds from
    // 1970-01-01 00:00 local time.
    static std::int64_t GetLocalTimeMills(std::int64_t eventTime);
    // The calendar date on the device's local clock (its time zone) at that time.
    static std::chrono::year_month_day GetLocalDate(std::int64_t eventTime);
};

}  // namespace QvCore::Utils
