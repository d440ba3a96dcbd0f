/*
 * Checks how a player is put into one group of a weighted client A/B test and how the tests reach
 * the system that draws. The first test drives the static selection with fixed draws, so its
 * results are exact. The fixture tests go through AssignGroups, whose draw is random, and so use
 * weights that leave one expected outcome. AssignGroups returns the group letters keyed by test
 * id, and GetGroupIDFromTestID then gives the client id behind each letter. Tests arrive either
 * through SetTests or from the asset that a ServerInterface refers to.
 */
#include "server/abtest/ClientABTestSystem.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/facade/Umbrella.h"
#include "core/savedata/SaveDataManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "server/ServerInterface.h"
#include "server/ServerTypes.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace server_test {
namespace {

using engine::JsonTree;
using QvCore::Umbrella;
using QvServer::ClientAB::ClientABTest;
using QvServer::ClientAB::ClientABTestScriptable;
using QvServer::ClientAB::ClientABTestSystem;

// Weights 1 and 3 give running sums 1 and 4. A draw of 1.0 still reaches the first sum and stays
// in "one", while 1.5 passes it and lands in "three"; 4.0, the total, is the last draw that fits.
// The letter follows the position in the list: A, then B.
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
    // With no groups there is no client id to return, but the letter is still written as "A".
    std::string letter;
    EXPECT_EQ(ClientABTestSystem::SelectGroupForTest(ClientABTest{true, "t", {}}, letter),
              std::nullopt);
    EXPECT_EQ(letter, "A");
}

class ClientABAssignTest : public testing_support::EngineTest {
protected:
    // Members are constructed before this body runs, so the store exists when it is bound. The
    // destructor body likewise unbinds it before the members are destroyed, which keeps the global
    // Preferences from pointing at a dead store.
    ClientABAssignTest() {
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
    // Declared after m_folder because its path is built from it. Destruction runs in reverse, so
    // the store goes before its folder does.
    engine::PreferencesStore m_preferences{m_folder / "preferences.db"};
};

TEST_F(ClientABAssignTest, OnlyAssigningTestsWithAnIdAreDrawnAndStored) {
    ClientABTestSystem system;
    // Without a test list the result is nullopt, which differs from an empty object.
    EXPECT_EQ(system.AssignGroups(), std::nullopt);

    auto tests = std::make_shared<ClientABTestScriptable>();
    // Test "a" has one group, so its draw cannot matter. In "b" the whole weight of 1 lies on the
    // second group, which gives the letter B. The switched-off test and the one without an id must
    // be missing from the result altogether.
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

TEST_F(ClientABAssignTest, TheTestsComeFromTheAssetTheServerInterfaceNames) {
    QvServer::Server::RegisterServerTypes(engine::TypeRegistry::Global());
    const std::filesystem::path root = m_folder / "resources";
    std::filesystem::create_directories(root / "Configs");
    // The authored test leaves out the flag that the lists above set first, yet it is expected to
    // be assigned, so a missing flag has to read as true.
    std::ofstream(root / "Configs" / "ClientABTests.asset.json")
        << R"({"type": "QvServer.ClientAB.ClientABTestScriptable", "clientABTests": [)"
        << R"({"brannexID": "authored", "groups": [{"clientID": "only", "weight": 1}]}]})";
    // The root folder is global state, so the old one is kept here and put back at the end for the
    // tests that follow.
    const std::filesystem::path previousRoot = engine::Resources::GetRootFolder();
    engine::Resources::SetRootFolder(root);
    auto& serverInterface =
        *engine::GameObject::Create("Startup")->AddComponent<QvServer::Server::ServerInterface>();
    // The reference is relative to the resource root and omits the ".asset.json" ending of the
    // file written above.
    serverInterface.m_clientAB =
        engine::AssetRef<QvServer::ClientAB::ClientABTestScriptable>("Configs/ClientABTests");
    ClientABTestSystem system;
    system.Initialise(&serverInterface);
    EXPECT_EQ(system.AssignGroups(), JsonTree({{"authored", "A"}}));
    engine::Resources::SetRootFolder(previousRoot);
}

}  // namespace
}  // namespace server_test
