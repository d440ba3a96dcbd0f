/*
 * Checks how AppsFlyerConversionValueManager turns revenue, impressions, sessions, play time or
 * country into a small table index. When that index rises, the manager saves it, logs an analytics
 * event and may send the raw figure to the SDK. The manager is called directly, without starting
 * attribution, and shares its state with the tests through save data. The fixture supplies the
 * tables and an open window, and each test picks the method by its settings text.
 */
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/attribution/AppsFlyerConversionValueManager.h"
#include "services/attribution/AttributionTestSupport.h"

namespace attribution_test {
namespace {

using QvAttribution::Attribution::AppsFlyerConversionValueManager;
using QvAttribution::Attribution::ConversionMethod;
using QvAttribution::Attribution::ConversionMethodFromText;
using SdkValues = std::map<std::string, std::string>;

constexpr const char* kConversionEvent = "A.log:appsflyer_conversion";

class ConversionValueTest : public AttributionTest {
protected:
    ConversionValueTest() {
        // The value is the index of the last entry below the figure: 6 lies above 1 and 5, so it
        // gives 1. For countries it is the position in the text list, where the device region "GB"
        // is also 1.
        Group().conversionTable = {1.0f, 5.0f, 10.0f};
        Group().conversionTableWithStrings = {"US", "GB", "OTHER"};
        Group().attributionWindow = 48;
        Group().sendDataToAppsFlyer = true;
        // One hour inside the 48-hour window, so that updates count unless a test moves the age.
        stats->sinceInstall = 47 * kHour;
    }

    // Returns -1 when nothing is saved. Zero cannot serve for that, as it is a real value and the
    // first rise goes from -1 to 0.
    int CurrentValue() const {
        const auto found = saveData->values.find(AppsFlyerConversionValueManager::CURRENT_CV_KEY);
        return found == saveData->values.end() ? -1 : found->second.get<int>();
    }

    std::vector<std::string> SdkEventNames() const {
        std::vector<std::string> names;
        for (const auto& event : Sdk().events) {
            names.push_back(event.name);
        }
        return names;
    }

    // Members are built after the base class, so the facade is already set up when the manager is
    // constructed.
    AppsFlyerConversionValueManager manager;
};

// The match is exact and case-sensitive: "Session" falls back to revenue just as the empty text
// does.
TEST(ConversionMethodTest, TheMethodIsNamedByTheSettingsTextAndRevenueOtherwise) {
    EXPECT_EQ(ConversionMethodFromText("revenue"), ConversionMethod::REVENUE);
    EXPECT_EQ(ConversionMethodFromText("impression"), ConversionMethod::IMPRESSION);
    EXPECT_EQ(ConversionMethodFromText("session"), ConversionMethod::SESSION);
    EXPECT_EQ(ConversionMethodFromText("session_time"), ConversionMethod::SESSION_TIME);
    EXPECT_EQ(ConversionMethodFromText("country"), ConversionMethod::COUNTRY);
    EXPECT_EQ(ConversionMethodFromText("Session"), ConversionMethod::REVENUE);
    EXPECT_EQ(ConversionMethodFromText(""), ConversionMethod::REVENUE);
}

TEST_F(ConversionValueTest, RevenueRaisesTheValueToTheLastTableEntryBelowIt) {
    Group().conversionMethod = "revenue";
    manager.AddRevenue(0.5f);  // no entry below: value 0, a rise from -1
    EXPECT_EQ(CurrentValue(), 0);
    manager.AddRevenue(5.5f);  // 6: entries 1 and 5 are below
    EXPECT_EQ(CurrentValue(), 1);
    manager.AddRevenue(1.0f);  // 7: no rise, nothing sent
    EXPECT_EQ(CurrentValue(), 1);

    // Three payments but two events, because the third causes no rise. Each event carries the
    // revenue since the previous rise, so the second says 5.5 and not the total of 6.
    ASSERT_EQ(Sdk().events.size(), 2u);
    EXPECT_EQ(Sdk().events[0].values, (SdkValues{{"af_revenue", "0.50000000"}}));
    EXPECT_EQ(Sdk().events[1].name, "af_skad_revenue");
    EXPECT_EQ(Sdk().events[1].values, (SdkValues{{"af_revenue", "5.50000000"}}));
    EXPECT_EQ(events.Count(kConversionEvent), 2);
    EXPECT_FLOAT_EQ(saveData->values.at("attr_total_revenue").get<float>(), 7.0f);
    // Only the revenue since the last sent rise is kept.
    EXPECT_FLOAT_EQ(saveData->values.at("revenue_since_last_cv_update").get<float>(), 1.0f);
    // Two rises follow the install event, so index 2 is the second rise, to value 1.
    ASSERT_EQ(recorder->tables.size(), 3u);  // the install event first
    EXPECT_EQ(std::get<std::string>(recorder->tables[2].at("app_attribution_type")),
              "conversion_value");
    EXPECT_EQ(std::get<int>(recorder->tables[2].at("app_attribution_value")), 1);
}

// Six sessions lie above 1 and 5 and give 1. For play time the index comes from the seconds, which
// exceed 10 and give 2; the 4.00 sent as revenue would give only 0. A country raises the value but
// has no raw figure to send.
TEST_F(ConversionValueTest, EachMethodSendsItsRawValue) {
    struct Case {
        const char* method;
        int value;
        std::vector<std::pair<std::string, SdkValues>> sent;
    };
    const Case cases[] = {
        {"impression", 0, {{"ad_impressions", {{"impressions_count", "1"}}}}},
        {"session", 1, {{"game_sessions", {{"sessions_count", "6"}}}}},
        // 600 s, 200 of them already counted: 400 s at 0.01 per second.
        {"session_time", 2, {{"af_skad_revenue", {{"af_revenue", "4.00000000"}}}}},
        {"country", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        engine::AttributionSdk::Clear();
        // A value must rise to be sent, so the 2 left by the play time case would otherwise block
        // the country's 1.
        saveData->values.erase(AppsFlyerConversionValueManager::CURRENT_CV_KEY);
        saveData->values[AppsFlyerConversionValueManager::TOTAL_IMPRESSIONS_KEY] = 1;
        saveData->values[AppsFlyerConversionValueManager::SESSION_TIME_SINCE_UPDATE_KEY] =
            std::int64_t{200};
        stats->sessions = 6;
        stats->playedSeconds = 600;
        Group().conversionMethod = c.method;
        // Impressions are counted by the manager itself, so this case starts from 0 and adds one.
        // The other figures come from the fakes and need just a recompute.
        if (std::string(c.method) == "impression") {
            saveData->values[AppsFlyerConversionValueManager::TOTAL_IMPRESSIONS_KEY] = 0;
            manager.AddImpression();
        } else {
            manager.UpdateConversionValue();
        }
        EXPECT_EQ(CurrentValue(), c.value);
        // Fatal on a mismatch, since the loop below indexes both lists by this size.
        ASSERT_EQ(Sdk().events.size(), c.sent.size());
        if (std::string(c.method) == "session_time") {
            // The mark moves up to the full 600 seconds, so the next update counts only time
            // played after it.
            EXPECT_EQ(saveData->values.at("session_time_since_last_cv_update").get<std::int64_t>(),
                      600);
        }
        for (std::size_t i = 0; i < c.sent.size(); ++i) {
            EXPECT_EQ(Sdk().events[i].name, c.sent[i].first);
            EXPECT_EQ(Sdk().events[i].values, c.sent[i].second);
        }
    }
}

// Play time is recomputed on both pause and resume, sessions on resume only, and a resume does
// nothing for revenue.
TEST_F(ConversionValueTest, PausesRecomputeUnderSessionTimeAndResumesUnderSession) {
    struct Case {
        const char* method;
        bool pause;
        bool recomputed;
    };
    const Case cases[] = {
        {"session_time", true, true}, {"session_time", false, true}, {"session", false, true},
        {"session", true, false},     {"revenue", false, false},
    };
    stats->sessions = 6;
    stats->playedSeconds = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.pause ? " pause" : " resume"));
        // With the value erased, a recompute shows up as anything other than -1, even when the
        // result equals the previous case's.
        saveData->values.erase(AppsFlyerConversionValueManager::CURRENT_CV_KEY);
        Group().conversionMethod = c.method;
        manager.DoOnApplicationPause(c.pause);
        EXPECT_EQ(CurrentValue() != -1, c.recomputed);
    }
}

// Revenue is added to the total even when no value may be computed: 6, 1 and 100 make the 107
// checked at the end.
TEST_F(ConversionValueTest, NothingOutsideTheWindowWithoutTheGroupOrRawValuesWhenSwitchedOff) {
    Group().conversionMethod = "revenue";
    stats->sinceInstall = 49 * kHour;
    manager.AddRevenue(6.0f);
    EXPECT_EQ(CurrentValue(), -1);

    // The end of this window is still inside. The total is now 7, so the value goes from -1 to 1.
    stats->sinceInstall = 48 * kHour;  // the window's last moment
    Group().sendDataToAppsFlyer = false;
    manager.AddRevenue(1.0f);
    EXPECT_EQ(CurrentValue(), 1);
    EXPECT_TRUE(Sdk().events.empty());
    // The switch holds back the raw figure for the SDK only; the value is still saved and the
    // analytics event still logged.
    EXPECT_EQ(events.Count(kConversionEvent), 1);

    // A total of 107 would give 2, but without the group there is no table or window, so the saved
    // 1 stays.
    settings->document.reset();
    manager.AddRevenue(100.0f);
    EXPECT_EQ(CurrentValue(), 1);
    EXPECT_FLOAT_EQ(saveData->values.at("attr_total_revenue").get<float>(), 107.0f);
}

}  // namespace
}  // namespace attribution_test
