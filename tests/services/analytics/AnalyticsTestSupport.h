#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/facade/Umbrella.h"
#include "engine/time/WallClock.h"
#include "services/analytics/AnalyticsSession.h"
#include "services/analytics/BaseProvider.h"
#include "services/analytics/OpenSchema.h"

namespace analytics_test {

using QvAnalytics::Analytics::AnalyticsValue;
using QvAnalytics::Analytics::BaseSchema;
using QvAnalytics::Analytics::EventTable;

inline constexpr const char* kVendorId = "VENDOR-1";
inline constexpr std::int64_t kLaunchTime = 1700000000000;

// Writes "<provider>.log:<event name>" (plus ":<app_action_context>" when present) and
// "<provider>.flush" / ".suspend(<bool>)" to the shared log, keeps each table read, and throws
// on every call when told to.
class RecordingProvider final : public QvAnalytics::Analytics::BaseProvider {
public:
    RecordingProvider(testing_support::CallLog* log, std::string name, bool throws = false)
        : m_log(log), m_name(std::move(name)), m_throws(throws) {}

    void StartSession() override {}
    void FlushSession() override { Record("flush"); }
    void AppSuspendHasBegun(bool suspend) override {
        Record(suspend ? "suspend(true)" : "suspend(false)");
    }

    std::vector<EventTable> tables;

protected:
    void LogEventInternal(BaseSchema& schema) override {
        if (m_throws) {
            throw std::runtime_error("provider failure");
        }
        tables.push_back(schema.GetDataHastable());
        std::string line = "log:" + std::get<std::string>(tables.back().at("event_info_type"));
        if (const auto found = tables.back().find("app_action_context");
            found != tables.back().end()) {
            line += ":" + std::get<std::string>(found->second);
        }
        m_log->Add(m_name + "." + line);
    }

private:
    void Record(const std::string& call) {
        if (m_throws) {
            throw std::runtime_error("provider failure");
        }
        m_log->Add(m_name + "." + call);
    }

    testing_support::CallLog* m_log;
    std::string m_name;
    bool m_throws;
};

// Save values in memory behind the facade (with a fixed vendor id), a wall clock the test sets,
// and the run's analytics session and join ids back to empty.
class AnalyticsTest : public core_test::CoreTest {
protected:
    AnalyticsTest() {
        saveData->values["vendor_id"] = kVendorId;
        engine::WallClock::SetSource([this] { return now; });
        StartLaunch();
    }
    ~AnalyticsTest() override {
        engine::WallClock::SetSource({});
        QvAnalytics::Analytics::AnalyticsSession::Reset();
        QvAnalytics::Analytics::OpenSchema::ClearJoinIds();
    }

    // A new launch over the same save values: a fresh facade and empty session values.
    void StartLaunch() {
        QvCore::Umbrella::Reset();
        QvCore::Umbrella::InitialiseCoreUmbrella(saveData, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
        QvAnalytics::Analytics::AnalyticsSession::Reset();
        QvAnalytics::Analytics::OpenSchema::ClearJoinIds();
    }

    std::int64_t now = kLaunchTime;
    std::shared_ptr<core_test::MemorySaveData> saveData =
        std::make_shared<core_test::MemorySaveData>();
};

}  // namespace analytics_test
