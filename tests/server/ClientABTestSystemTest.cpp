#include "server/abtest/ClientABTestSystem.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/facade/Umbrella.h"
#include "core/savedata/SaveDataManager.h"
#include "engine/math/Random.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "support/TempFolder.h"

namespace server_test {
namespace {

using engine::JsonTree;
using QvCore::Umbrella;
using QvServer::ClientAB::ClientABTest;
using QvServer::ClientAB::ClientABTestScriptable;
using QvServer::ClientAB::ClientABTestSystem;

TEST(ClientABTestSystemTest, AGroupIsTheFirstWhoseRunningWeightReachesTheDraw) {
    const ClientABTest test{true, "t", {{"one", 1.0f}, {"three", 3.0f}}};
    struct Case {
        float r;
        std::optional<std::string> clientID;
        std::string letter;
    };
    const Case cases[] = {
        {0.0f, "one", "A"}, {1.0f, "one", "A"}, {1.5f, "three", "B"}, {4.0f, "three", "B"}};
    for (const Case& c : cases) {
        std::string letter;
        EXPECT_EQ(ClientABTestSystem::SelectGroupAt(test, c.r, letter), c.clientID) << c.r;
        EXPECT_EQ(letter, c.letter) << c.r;
    }
    std::string letter;
    EXPECT_EQ(ClientABTestSystem::SelectGroupForTest(ClientABTest{true, "t", {}}, letter),
              std::nullopt);
    EXPECT_EQ(letter, "A");
}

class ClientABAssignTest : public ::testing::Test {
protected:
    ClientABAssignTest() {
        engine::Random::InitState(7);
        engine::Preferences::Bind(&m_preferences);
        Umbrella::InitialiseCoreUmbrella(QvCore::SaveData::SaveDataManager::CreateForStartup({}),
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr);
    }
    ~ClientABAssignTest() override {
        Umbrella::Reset();
        engine::Preferences::Unbind();
    }

    testing_support::TempFolder m_folder;
    engine::PreferencesStore m_preferences{m_folder / "preferences.db"};
};

TEST_F(ClientABAssignTest, OnlyAssigningTestsWithAnIdAreDrawnAndStored) {
    ClientABTestSystem system;
    EXPECT_EQ(system.AssignGroups(), std::nullopt);

    auto tests = std::make_shared<ClientABTestScriptable>();
    tests->clientABTests = {{true, "a", {{"a-only", 2.0f}}},
                            {false, "off", {{"x", 1.0f}}},
                            {true, "", {{"y", 1.0f}}},
                            {true, "b", {{"b-never", 0.0f}, {"b-always", 1.0f}}}};
    system.SetTests(tests);
    EXPECT_EQ(system.AssignGroups(), JsonTree({{"a", "A"}, {"b", "B"}}));
    EXPECT_EQ(system.GetGroupIDFromTestID("a"), "a-only");
    EXPECT_EQ(system.GetGroupIDFromTestID("b"), "b-always");
    EXPECT_EQ(system.GetGroupIDFromTestID("off"), "");
    EXPECT_EQ(system.GetGroupIDFromTestID(""), "");
}

}  // namespace
}  // namespace server_test
