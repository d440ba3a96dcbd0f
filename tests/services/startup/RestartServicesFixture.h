#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/savedata/SaveDataFixtures.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/FirehoseSwitches.h"

namespace services_test {

// Boots of the whole program over one data folder, with the real analytics manager logging to a
// recording provider that outlives the boots.
class ServicesRestartTest : public core_test::RestartTest {
protected:
    void AddServices(QvCore::ServiceFactories& factories) override {
        factories.analyticsManager = [this] {
            auto manager = std::make_shared<QvAnalytics::Analytics::AnalyticsManager>();
            manager->Initialize(
                "", nullptr,
                [this] { return QvAnalytics::Analytics::AnalyticsManager::Providers{provider}; },
                [] { return QvAnalytics::Analytics::FirehoseSwitches{}; });
            return manager;
        };
    }

    // The tables logged with this event name, in order.
    std::vector<QvAnalytics::Analytics::EventTable> Logged(const std::string& eventName) const {
        std::vector<QvAnalytics::Analytics::EventTable> found;
        for (const QvAnalytics::Analytics::EventTable& table : provider->tables) {
            if (std::get<std::string>(table.at("event_info_type")) == eventName) {
                found.push_back(table);
            }
        }
        return found;
    }

    testing_support::CallLog log;
    std::shared_ptr<analytics_test::RecordingProvider> provider =
        std::make_shared<analytics_test::RecordingProvider>(&log, "Recorder");
};

}  // namespace services_test
