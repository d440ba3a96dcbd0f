/*
 * Fakes and a fixture that let attribution code run against the real facade with answers chosen by
 * the test. The constructor adds the device system, clears the SDK record and calls Register,
 * which builds the facade, the progress record and analytics. Calling Register again imitates a
 * new launch: saves, statistics, consent and settings are the same objects as before, while the
 * analytics manager and its recorder are new. Tests steer the code by writing to the fakes' fields
 * and read the outcome from Sdk(), events and recorder.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/progress/ProgressManager.h"
#include "core/startup/FakeServices.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/DeviceSystem.h"
#include "engine/device/Reachability.h"
#include "engine/sdk/AttributionSdk.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsTestSupport.h"
#include "settings/GameSettings.h"
#include "support/UseCounts.h"

namespace attribution_test {

using QvGameSettings::GameSettings::AppsFlyerAttributionSettings;
using QvGameSettings::GameSettings::CustomEventSettings;
using QvGameSettings::GameSettings::GameSettings;

// One hour in milliseconds, the unit of sinceInstall.
inline constexpr std::int64_t kHour = 3600000;

// Boots, sessions, play time and the install's age as the test sets them.
struct InstallStats : testing_support::UseCounts {
    // Milliseconds; 0 means just installed. Play time below is in seconds.
    std::int64_t sinceInstall = 0;
    std::int64_t playedSeconds = 0;
    std::int64_t GetTimeSinceInstallTime() override { return sinceInstall; }
    std::int64_t GetAccumulativeSessionTimeSeconds() override { return playedSeconds; }
};

// The consent service's answers as the test sets them.
struct ConsentAnswers final : QvCore::Services::IGDPRManager {
    // With all three false, the player is outside a consent region and has not been asked.
    bool applies = false;
    bool answered = false;
    bool consented = false;
    bool HasGivenConsent() override { return consented; }
    bool HasAnsweredGDPR() override { return answered; }
    bool GDPRApplies() override { return applies; }
    // Ignored, so the answers change only when a test sets them.
    void SetConsentRecord(std::shared_ptr<QvServer::Requests::GDPRConsentRecord>) override {}
    void DoOnApplicationPause(bool) override {}
};

// The current settings document, or none.
struct SettingsDocument final : QvCore::Services::IGameSettingsManager {
    // Null stands for settings that have not arrived.
    std::shared_ptr<GameSettings> document;
    std::shared_ptr<GameSettings> GetGameSettings() override { return document; }
    void DoOnApplicationPause(bool) override {}
};

// Save values, use statistics, consent, settings, a server client and analytics (one recording
// provider) behind the facade; the device's region "GB"; the SDK stand-in cleared.
class AttributionTest : public analytics_test::AnalyticsTest {
protected:
    AttributionTest() {
        // Added here and not in Register, which may run several times in one test.
        GetEngine().AddSystem<engine::DeviceSystem>(
            engine::DetectDesktopDeviceInfo(), std::make_unique<engine::ScriptedReachability>());
        engine::AttributionSdk::Clear();
        Register();
    }
    void TearDown() override {
        AnalyticsTest::TearDown();
        // The SDK record is static and would otherwise leak into the next test; the record factory
        // below outlives the fixture too.
        engine::AttributionSdk::Clear();
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory({});
    }

    // A new launch: a fresh facade over the same services.
    void Register() {
        QvCore::Umbrella::Reset();
        auto* device = engine::GameObject::Create("Device")
                           ->AddComponent<core_test::FakeDeviceSettingsManager>(
                               std::make_shared<core_test::FakeDeviceSettings>());
        QvCore::Umbrella::InitialiseCoreUmbrella(
            saveData, stats, engine::Ref<QvCore::Services::IDeviceSettingsManager>(device), nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr);
        QvCore::Umbrella::InitialiseServerUmbrella(server, nullptr, nullptr);
        QvCore::Umbrella::InitialiseGameSettingsUmbrella(settings);
        QvCore::Umbrella::InitialiseGDPRUmbrella(consent);
        // The factory is in place before the game core part is set up, so a record made from it is
        // a real ProgressManager.
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory(
            [] { return std::make_unique<QvGameCore::Progress::ProgressManager>(); });
        QvCore::Umbrella::InitialiseGameCoreUmbrella(nullptr);
        analytics = std::make_shared<QvAnalytics::Analytics::AnalyticsManager>();
        recorder = std::make_shared<analytics_test::RecordingProvider>(&events, "A");
        // The callback reads recorder through this, so the recorder is created first.
        analytics->Initialize("", nullptr, [this] {
            return QvAnalytics::Analytics::AnalyticsManager::Providers{recorder};
        });
        QvCore::Umbrella::InitialiseAnalyticsUmbrella(analytics);
        // Drops what analytics logged while starting, so that counts begin at zero. The recorder's
        // tables are kept and still hold the install event.
        events.Clear();
    }

    // The attribution group (made when missing).
    AppsFlyerAttributionSettings& Group() {
        if (!settings->document) {
            settings->document = std::make_shared<GameSettings>();
        }
        auto& group = settings->document->appsFlyerAttributionSettings;
        if (!group) {
            group = std::make_shared<AppsFlyerAttributionSettings>();
        }
        return *group;
    }

    static const engine::AttributionSdk::Record& Sdk() {
        return engine::AttributionSdk::Recorded();
    }

    std::shared_ptr<InstallStats> stats = std::make_shared<InstallStats>();
    std::shared_ptr<ConsentAnswers> consent = std::make_shared<ConsentAnswers>();
    std::shared_ptr<SettingsDocument> settings = std::make_shared<SettingsDocument>();
    std::shared_ptr<core_test::FakeServer> server =
        std::make_shared<core_test::FakeServer>(&serverCalls);
    std::shared_ptr<QvAnalytics::Analytics::AnalyticsManager> analytics;
    std::shared_ptr<analytics_test::RecordingProvider> recorder;
    testing_support::CallLog events;
    testing_support::CallLog serverCalls;
};

}  // namespace attribution_test
