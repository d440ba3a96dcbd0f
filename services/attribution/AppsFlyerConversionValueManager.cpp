/*
 * Computes a conversion value from one metric, chosen by the remote settings, and reports it only
 * when it exceeds the saved one. Revenue and impressions are accumulated in the saves, while
 * sessions and play time come from the use statistics and the country from the device. The entry
 * points first store their change and then call UpdateConversionValue, which applies the window
 * and the table, saves the new value, optionally sends the raw figures to the SDK and adds an
 * analytics event. The "since update" entries mark what has already been sent, so that raw revenue
 * goes out as differences.
 */
#include "services/attribution/AppsFlyerConversionValueManager.h"

#include <algorithm>
#include <memory>

#include "core/facade/Umbrella.h"
#include "engine/sdk/AttributionSdk.h"
#include "services/analytics/SystemSchemas.h"
#include "services/attribution/AppsFlyerProvider.h"
#include "services/attribution/AttributionFormat.h"
#include "settings/GameSettings.h"

namespace QvAttribution::Attribution {
namespace {

QvCore::Umbrella::CoreAccess& AttributionSaves() {
    return QvCore::Umbrella::Core();
}

}  // namespace

// The comparison is exact and case-sensitive, so "Session" falls through to REVENUE as well.
ConversionMethod ConversionMethodFromText(const std::string& text) {
    if (text == "impression") {
        return ConversionMethod::IMPRESSION;
    }
    if (text == "session") {
        return ConversionMethod::SESSION;
    }
    if (text == "session_time") {
        return ConversionMethod::SESSION_TIME;
    }
    if (text == "country") {
        return ConversionMethod::COUNTRY;
    }
    return ConversionMethod::REVENUE;
}

// Keeps two sums: the total drives the conversion value, and the other holds what has not yet been
// sent to the SDK. Both are saved before the update because the update reads them.
void AppsFlyerConversionValueManager::AddRevenue(float revenue) {
    AttributionSaves().SetFloat(TOTAL_REVENUE_KEY,
                                AttributionSaves().GetFloat(TOTAL_REVENUE_KEY) + revenue);
    AttributionSaves().SetFloat(REVENUE_SINCE_UPDATE_KEY,
                                AttributionSaves().GetFloat(REVENUE_SINCE_UPDATE_KEY) + revenue);
    UpdateConversionValue();
}

void AppsFlyerConversionValueManager::AddImpression() {
    AttributionSaves().SetInt(TOTAL_IMPRESSIONS_KEY,
                              AttributionSaves().GetInt(TOTAL_IMPRESSIONS_KEY) + 1);
    UpdateConversionValue();
}

void AppsFlyerConversionValueManager::DoOnApplicationPause(bool pause) {
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    if (!settings || !settings->appsFlyerAttributionSettings) {
        return;
    }
    const ConversionMethod method =
        ConversionMethodFromText(settings->appsFlyerAttributionSettings->conversionMethod);
    // Under the other methods a pause or resume changes nothing in the metric; those values are
    // recomputed by AddRevenue, AddImpression or a direct UpdateConversionValue call.
    if (method == ConversionMethod::SESSION_TIME ||
        (method == ConversionMethod::SESSION && !pause)) {
        UpdateConversionValue();
    }
}

void AppsFlyerConversionValueManager::UpdateConversionValue() {
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    QvCore::Services::IUseStatsManager* stats = AttributionSaves().GetUseStats();
    if (!settings || !settings->appsFlyerAttributionSettings || !stats) {
        return;
    }
    const auto& group = *settings->appsFlyerAttributionSettings;
    // Widened to 64 bits before multiplying, so a long window in milliseconds does not overflow an
    // int.
    const std::int64_t window = static_cast<std::int64_t>(group.attributionWindow) *
                                AppsFlyerProvider::HOURS_TO_MILLIS_COEFF;
    // An age equal to the window still counts. After it, the totals go on growing in the saves,
    // but the conversion value is frozen.
    if (stats->GetTimeSinceInstallTime() > window) {
        return;
    }
    const ConversionMethod method = ConversionMethodFromText(group.conversionMethod);
    double metric = 0.0;
    int value = 0;
    if (method == ConversionMethod::COUNTRY) {
        const std::string region = AttributionSaves().DeviceGetRegion();
        const auto& countries = group.conversionTableWithStrings;
        const auto found = std::find(countries.begin(), countries.end(), region);
        // The value is the region's position in the list: with {"US", "DE", "FR"}, "DE" gives 1.
        // An unlisted region gives 0, as does the first entry.
        value = found == countries.end() ? 0 : static_cast<int>(found - countries.begin());
        metric = value;
    } else {
        switch (method) {
            case ConversionMethod::IMPRESSION:
                metric = AttributionSaves().GetInt(TOTAL_IMPRESSIONS_KEY);
                break;
            case ConversionMethod::SESSION:
                metric = stats->GetNumberOfSessions();
                break;
            case ConversionMethod::SESSION_TIME:
                metric = static_cast<double>(stats->GetAccumulativeSessionTimeSeconds());
                break;
            // Reached for REVENUE; COUNTRY was handled above.
            default:
                metric = AttributionSaves().GetFloat(TOTAL_REVENUE_KEY);
                break;
        }
        // The last threshold strictly below the metric wins, so the table is expected in ascending
        // order. With {0, 1, 5, 10} a metric of 6 gives 2, while exactly 5 gives only 1. If no
        // threshold is below the metric, or the table is empty, the value stays 0.
        for (std::size_t i = 0; i < group.conversionTable.size(); ++i) {
            if (group.conversionTable[i] < metric) {
                value = static_cast<int>(i);
            }
        }
    }
    // The saved value can only rise. The default of -1 lets a first value of 0 through as a rise,
    // so it is reported once.
    if (value <= AttributionSaves().GetInt(CURRENT_CV_KEY, -1)) {
        return;
    }
    AttributionSaves().SetInt(CURRENT_CV_KEY, value);
    // When sending is off, the "since update" entries are not touched and keep their backlog for a
    // later rise with sending on.
    if (group.sendDataToAppsFlyer) {
        SendRawValues(method);
    }
    auto event =
        std::make_shared<QvAnalytics::Analytics::AppsFlyerConversionSchema>("conversion_value");
    event->SetValue(value);
    event->SetCummulativeValue(static_cast<float>(metric));
    QvCore::Umbrella::Analytics().AddEvent(std::move(event));
}

void AppsFlyerConversionValueManager::SendRevenue(double revenue) {
    // Zero and negative amounts produce no SDK event.
    if (revenue > 0.0) {
        engine::AttributionSdk::SendEvent("af_skad_revenue",
                                          {{"af_revenue", FixedDecimals(revenue)}});
    }
}

void AppsFlyerConversionValueManager::SendRawValues(ConversionMethod method) {
    switch (method) {
        case ConversionMethod::REVENUE:
            SendRevenue(AttributionSaves().GetFloat(REVENUE_SINCE_UPDATE_KEY));
            // Cleared after reading, so the next rise sends only revenue added since this one.
            AttributionSaves().SetFloat(REVENUE_SINCE_UPDATE_KEY, 0.0f);
            break;
        case ConversionMethod::IMPRESSION:
            engine::AttributionSdk::SendEvent(
                "ad_impressions",
                {{"impressions_count",
                  std::to_string(AttributionSaves().GetInt(TOTAL_IMPRESSIONS_KEY))}});
            break;
        case ConversionMethod::SESSION: {
            QvCore::Services::IUseStatsManager* stats = AttributionSaves().GetUseStats();
            engine::AttributionSdk::SendEvent(
                "game_sessions",
                {{"sessions_count", std::to_string(stats ? stats->GetNumberOfSessions() : 0)}});
            break;
        }
        case ConversionMethod::SESSION_TIME: {
            QvCore::Services::IUseStatsManager* stats = AttributionSaves().GetUseStats();
            const std::int64_t seconds = stats ? stats->GetAccumulativeSessionTimeSeconds() : 0;
            // Only the play time since the last send is converted. With 300 seconds in total and
            // 180 already sent, 120 * 0.01 gives a revenue of 1.2, and 300 becomes the new mark.
            const std::int64_t sinceUpdate =
                seconds - AttributionSaves().GetLong(SESSION_TIME_SINCE_UPDATE_KEY);
            SendRevenue(static_cast<double>(sinceUpdate) * SESSION_TIME_TO_REVENUE_COEFFICIENT);
            AttributionSaves().SetLong(SESSION_TIME_SINCE_UPDATE_KEY, seconds);
            break;
        }
        // The country has no raw figure to send; only the conversion value itself is reported.
        case ConversionMethod::COUNTRY:
            break;
    }
}

}  // namespace QvAttribution::Attribution
