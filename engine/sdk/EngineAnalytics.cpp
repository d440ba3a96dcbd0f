/*
 * Remembers the last value given to each of four switches, which the setters and getters share
 * through one static struct. The getters return copies, so a result read earlier does not follow a
 * later change.
 */
#include "engine/sdk/EngineAnalytics.h"

namespace engine {
namespace {

// An empty value differs from a recorded false: after SetAnalyticsEnabled(false) the getter
// returns an optional that holds false, while before it, or after Clear, the optional holds
// nothing.
struct EngineAnalyticsSwitches {
    std::optional<bool> analytics;
    std::optional<bool> deviceStatistics;
    std::optional<bool> limitUserTracking;
    std::optional<bool> performanceReporting;
};

EngineAnalyticsSwitches& RecordedSwitches() {
    static EngineAnalyticsSwitches switches;
    return switches;
}

}  // namespace

void EngineAnalytics::SetAnalyticsEnabled(bool enabled) {
    RecordedSwitches().analytics = enabled;
}

void EngineAnalytics::SetDeviceStatisticsEnabled(bool enabled) {
    RecordedSwitches().deviceStatistics = enabled;
}

void EngineAnalytics::SetLimitUserTracking(bool limit) {
    RecordedSwitches().limitUserTracking = limit;
}

void EngineAnalytics::SetPerformanceReportingEnabled(bool enabled) {
    RecordedSwitches().performanceReporting = enabled;
}

std::optional<bool> EngineAnalytics::AnalyticsEnabled() {
    return RecordedSwitches().analytics;
}

std::optional<bool> EngineAnalytics::DeviceStatisticsEnabled() {
    return RecordedSwitches().deviceStatistics;
}

std::optional<bool> EngineAnalytics::LimitUserTracking() {
    return RecordedSwitches().limitUserTracking;
}

std::optional<bool> EngineAnalytics::PerformanceReportingEnabled() {
    return RecordedSwitches().performanceReporting;
}

void EngineAnalytics::Clear() {
    RecordedSwitches() = {};
}

}  // namespace engine
