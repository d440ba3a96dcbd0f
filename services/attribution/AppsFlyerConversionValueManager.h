#pragma once

#include <cstdint>
#include <string>

namespace QvAttribution::Attribution {

enum class ConversionMethod {
    REVENUE = 0,
    IMPRESSION = 1,
    SESSION = 2,
    SESSION_TIME = 3,
    COUNTRY = 4,
};

// REVENUE for any text that names no method.
ConversionMethod ConversionMethodFromText(const std::string& text);

// Turns the player's revenue, impressions, sessions, play time or country into the attribution
// SDK's conversion value by the remote settings' table, within the settings' attribution window
// (hours after the install), and reports each rise. Nothing in the game creates it. Main thread
// only.
class AppsFlyerConversionValueManager {
public:
    static constexpr double SESSION_TIME_TO_REVENUE_COEFFICIENT = 0.01;
    static constexpr const char* TOTAL_IMPRESSIONS_KEY = "attr_total_impressions";
    static constexpr const char* TOTAL_REVENUE_KEY = "attr_total_revenue";
    static constexpr const char* CURRENT_CV_KEY = "current_cv";
    static constexpr const char* REVENUE_SINCE_UPDATE_KEY = "revenue_since_last_cv_update";
    static constexpr const char* SESSION_TIME_SINCE_UPDATE_KEY =
        "session_time_since_last_cv_update";

    void AddRevenue(float revenue);
    void AddImpression();
    // Recomputes on pause and resume under SESSION_TIME, on resume under SESSION.
    void DoOnApplicationPause(bool pause);
    // The value for the current metric, and on a rise: saved, raw values sent, reported.
    void UpdateConversionValue();

private:
    static void SendRevenue(double revenue);
    static void SendRawValues(ConversionMethod method);
};

}  // namespace QvAttribution::Attribution
