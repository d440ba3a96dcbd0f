/*
 * Gives app tests a started analytics manager behind the facade, so an event that the app sends
 * ends in the recording provider's tables. The constructor empties them after start-up, so a test
 * counts only its own events.
 */
#pragma once

#include <memory>

#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsTestSupport.h"

namespace app_test {

// A real analytics manager behind the facade, its events recorded by one provider.
class AppAnalyticsTest : public analytics_test::AnalyticsTest {
protected:
    using AnalyticsManager = QvAnalytics::Analytics::AnalyticsManager;

    AppAnalyticsTest() {
        auto manager = std::make_shared<AnalyticsManager>();
        manager->Initialize(
            "user", nullptr, [this] { return AnalyticsManager::Providers{provider}; },
            [] { return QvAnalytics::Analytics::FirehoseSwitches{}; });
        QvCore::Umbrella::InitialiseAnalyticsUmbrella(manager);
        provider->tables.clear();
    }

    // Needs at least one recorded event.
    const analytics_test::EventTable& Last() const { return provider->tables.back(); }

    // Comes before the provider, which is built with its address.
    testing_support::CallLog log;
    std::shared_ptr<analytics_test::RecordingProvider> provider =
        std::make_shared<analytics_test::RecordingProvider>(&log, "A");
};

}  // namespace app_test
