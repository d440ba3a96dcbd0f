/*
 * Checks the whole-hour zone offset that analytics gives for one fixed instant, switching the
 * process's TZ variable for each case and putting it back before the next.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "services/analytics/BaseSchema.h"

namespace {

// Sets the process time zone for one test and restores the previous one.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            // Copied into a string because the setenv below may invalidate the pointer from
            // getenv.
            m_previous = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_previous) {
            setenv("TZ", m_previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> m_previous;
};

struct ZoneCase {
    const char* zone;  // POSIX form: the offset is UTC minus local
    // Local minus UTC, so the sign is opposite to the zone text: "CCC3:30" is -3.5 hours and gives
    // -3, not the floor of -4.
    int hours;
};

TEST(TimezoneOffsetTest, WholeHoursOfLocalMinusUtcTruncatedTowardZero) {
    constexpr std::int64_t kInstant = 1700000000000;
    for (const ZoneCase& zone :
         {ZoneCase{"UTC0", 0}, ZoneCase{"AAA-2", 2}, ZoneCase{"BBB-5:30", 5},
          ZoneCase{"CCC3:30", -3}, ZoneCase{"DDD8", -8}, ZoneCase{"EEE-13:45", 13}}) {
        SCOPED_TRACE(zone.zone);
        ScopedTimeZone scoped(zone.zone);
        EXPECT_EQ(QvAnalytics::Analytics::TimezoneOffsetHours(kInstant), zone.hours);
    }
}

}  // namespace
