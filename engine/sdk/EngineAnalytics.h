#pragma once

#include <optional>

namespace engine {

// The engine's own analytics switches (its usage analytics, the device statistics, the
// limit-user-tracking flag and performance reporting). A stand-in: each switch records the last
// value it was told and answers at once; nothing is collected or sent. Empty until told.
// Main thread only.
class EngineAnalytics {
public:
    static void SetAnalyticsEnabled(bool enabled);
    static void SetDeviceStatisticsEnabled(bool enabled);
    static void SetLimitUserTracking(bool limit);
    static void SetPerformanceReportingEnabled(bool enabled);

    static std::optional<bool> AnalyticsEnabled();
    static std::optional<bool> DeviceStatisticsEnabled();
    static std::optional<bool> LimitUserTracking();
    static std::optional<bool> PerformanceReportingEnabled();

    // Forgets every value.
    static void Clear();
};

}  // namespace engine
