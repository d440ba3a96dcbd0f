/*
 * Pins the time helpers to fixed instants by giving the engine's wall clock a source that returns
 * a chosen millisecond count. That source outlives a single test, so the fixture clears it on
 * destruction. Local results also depend on the process time zone, which the last test sets
 * through ScopedTimeZone.
 */
#include "core/utils/TimeUtils.h"

#include <string>

#include <gtest/gtest.h>

#include "core/utils/ScopedTimeZone.h"
#include "engine/time/WallClock.h"

namespace {

using core_test::ScopedTimeZone;
using QvCore::Utils::TimeUtils;

constexpr std::int64_t kMarch5th2024 = 1709596800000;  // 00:00 UTC

class TimeUtilsTest : public ::testing::Test {
protected:
    ~TimeUtilsTest() override { engine::WallClock::SetSource({}); }
    void SetNow(std::int64_t ms) {
        engine::WallClock::SetSource([ms] { return ms; });
    }
};

TEST_F(TimeUtilsTest, NowComesFromTheWallClock) {
    // 5 * 1000 + 1999 gives 6999 ms, and the seconds are cut to 6, not rounded to 7.
    SetNow(5 * TimeUtils::SECOND + 1999);
    EXPECT_EQ(TimeUtils::GetEpochTimeMills(), 6999);
    EXPECT_EQ(TimeUtils::GetEpochTimeSeconds(), 6);
}

TEST_F(TimeUtilsTest, DatesAreMillisecondsFromTheEpoch) {
    EXPECT_EQ(TimeUtils::GetTimeMills(1970, 1, 1), 0);
    EXPECT_EQ(TimeUtils::GetTimeMills(1970, 1, 2), TimeUtils::DAY);
    EXPECT_EQ(TimeUtils::GetTimeMills(2024, 3, 5), kMarch5th2024);
    // A day before the epoch and a day that does not exist both answer 0, the same value as 1
    // January 1970 itself.
    EXPECT_EQ(TimeUtils::GetTimeMills(1969, 12, 31), 0);
    EXPECT_EQ(TimeUtils::GetTimeMills(2023, 2, 29), 0);
}

TEST_F(TimeUtilsTest, DateStrings) {
    const std::int64_t evening = kMarch5th2024 + 23 * TimeUtils::HOUR;
    EXPECT_EQ(TimeUtils::GetDateStringFromEpochTime(evening), "5 March 2024");
    // The day is not padded, while month and year take two digits.
    EXPECT_EQ(TimeUtils::GetDateStringAsNumberFormatFromEpochTime(evening), "5.03.24");
    EXPECT_EQ(
        TimeUtils::GetDateStringAsNumberFormatFromEpochTime(TimeUtils::GetTimeMills(2005, 11, 30)),
        "30.11.05");
}

TEST_F(TimeUtilsTest, ConvertingADateRoundsHalvesToEven) {
    using namespace std::chrono;
    const system_clock::time_point epoch{};
    // 1.5 ms and 2.5 ms both become 2, the even neighbour; 2.501 ms is past the half and becomes
    // 3.
    EXPECT_EQ(TimeUtils::ConvertDateTimeToEpochTime(epoch + microseconds(1500)), 2);
    EXPECT_EQ(TimeUtils::ConvertDateTimeToEpochTime(epoch + microseconds(2500)), 2);
    EXPECT_EQ(TimeUtils::ConvertDateTimeToEpochTime(epoch + microseconds(2501)), 3);
    EXPECT_EQ(TimeUtils::GetDateTimeFromEpochTime(kMarch5th2024).time_since_epoch().count(),
              kMarch5th2024);
    EXPECT_EQ(TimeUtils::MillisecondsToSeconds(1500), 1.5);
}

TEST_F(TimeUtilsTest, LocalDatesAndOffsetFollowTheTimeZone) {
    ScopedTimeZone zone("XYZ-10");  // ten hours east of UTC
    // 15:00 UTC plus ten hours is 01:00 on 6 March, so the local date differs from the UTC one.
    SetNow(kMarch5th2024 + 15 * TimeUtils::HOUR);
    EXPECT_EQ(TimeUtils::GetUTCOffsetHours(), 10);
    EXPECT_EQ(TimeUtils::GetLocalDate(TimeUtils::GetEpochTimeMills()),
              std::chrono::year_month_day(std::chrono::year(2024), std::chrono::March,
                                          std::chrono::day(6)));
    // POSIX offsets count westward, so the minus sign means east. The half hour is dropped from
    // the result. This inner scope ends first and puts back the outer zone.
    ScopedTimeZone india("IST-5:30");
    EXPECT_EQ(TimeUtils::GetUTCOffsetHours(), 5);
}

}  // namespace
