/*
 * Boots and quits the program once, then checks that the stored record, the use statistics and the
 * logged install event all carry the application's own version. The store is opened again after
 * the quit, while the event comes from the recording provider.
 */
#include <gtest/gtest.h>

#include "core/json/JsonSerializer.h"
#include "core/usestats/UseStatsManager.h"
#include "core/utils/Application.h"
#include "services/startup/RestartServicesFixture.h"

namespace {

using QvAnalytics::Analytics::AnalyticsValue;

class BuildVersionTest : public services_test::ServicesRestartTest {};

TEST_F(BuildVersionTest, SaveRecordsUseStatisticsAndAnalyticsNameOneVersion) {
    Boot();
    Quit();
    const std::string& version = QvCore::Utils::Application::GetApplicationVersion();
    ASSERT_FALSE(version.empty());

    OpenStore();
    const std::optional<engine::JsonTree> record =
        QvCore::Utils::JsonSerializer::JsonDecode(m_store->GetString("BUCKET_USE_STATS"));
    ASSERT_TRUE(record && record->contains("version"));
    EXPECT_EQ(record->at("version"), version) << "the save record";
    EXPECT_EQ(StoredValues("BUCKET_USE_STATS")
                  ->at(QvCore::Stats::UseStatsManager::CURRENT_INSTALL_VERSION),
              version)
        << "use statistics";
    const auto installs = Logged("player_install");
    // Checked with an assert because indexing an empty list below would be undefined behaviour.
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].at("game_device_version"), AnalyticsValue(version)) << "analytics";
}

}  // namespace
