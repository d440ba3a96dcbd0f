#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/MetagameSettings.h"
#include "core/events/GameSettingsEvents.h"
#include "metagame/customisation/CustomisationFixture.h"
#include "settings/GameSettingsManager.h"

namespace {

namespace Groups = QvGameSettings::GameSettings;
using QvGameSettings::GameSettingsManager;
using testing::ElementsAre;

// The built-in document of the settings manager.
class BuiltInSettingsDocument final : public GameSettingsManager::IDelegate {
public:
    std::shared_ptr<Groups::GameSettings> GetGameSettings() override { return document; }
    std::shared_ptr<Groups::GameSettings> document = std::make_shared<Groups::GameSettings>();
};

std::shared_ptr<Groups::ObjectCustomisationServerCategoryData> ServerCategory(
    const std::string& id, std::vector<std::string> items, std::vector<std::int32_t> ladder) {
    auto category = std::make_shared<Groups::ObjectCustomisationServerCategoryData>();
    category->clientID = id;
    category->randomUnlockPrices = std::move(ladder);
    for (const std::string& itemId : items) {
        auto item = std::make_shared<Groups::ObjectCustomisationItemServerData>();
        item->clientID = itemId;
        item->price = 70;
        category->itemData.push_back(item);
    }
    category->itemData.push_back(nullptr);
    return category;
}

// The shop and the progress-reward rules over the real settings manager behind the facade.
class MetagameSettingsTest : public customisation_test::CustomisationTest {
protected:
    MetagameSettingsTest() { app::UseMetagameSettings(); }

    void TearDown() override {
        QvGameplay::ObjectCustomisationManager::SetRemoteSettingsSource({});
        QvGameplay::ProgressRewardManager::SetSettingsSource({});
        CustomisationTest::TearDown();
    }

    // A settings manager (no server: it answers its built-in document) behind the facade.
    void ServeSettings(BuiltInSettingsDocument& builtIn) {
        m_settings = std::make_shared<GameSettingsManager>();
        m_settings->Initialise(&builtIn);
        QvCore::Umbrella::InitialiseGameSettingsUmbrella(m_settings);
    }

    std::shared_ptr<GameSettingsManager> m_settings;
};

TEST_F(MetagameSettingsTest, TheSettingsDocumentReshapesTheShopAndSetsTheRewardIncreases) {
    BuiltInSettingsDocument builtIn;
    builtIn.document->gameplaySettings = std::make_shared<Groups::GameplaySettings>();
    Groups::GameplaySettings& gameplay = *builtIn.document->gameplaySettings;
    gameplay.objectCustomisationSettings = std::make_shared<Groups::ObjectCustomisationSettings>();
    gameplay.objectCustomisationSettings->categoryData = {
        ServerCategory("pets", {"dog"}, {10}), nullptr, ServerCategory("hats", {"crown"}, {})};
    gameplay.objectCustomisationSettings->progressRewardList = {"crown"};
    gameplay.progressRewardSettings = std::make_shared<Groups::ProgressRewardSettings>();
    gameplay.progressRewardSettings->progressTowardsRewardDefault = 25;
    gameplay.progressRewardSettings->progressTowardsRewardOverride = {50, -1};
    ServeSettings(builtIn);

    auto& rewards =
        *engine::GameObject::Create("Rewards")->AddComponent<QvGameplay::ProgressRewardManager>();
    EXPECT_EQ(rewards.GetRewardIncreaseForLevel(0), 50);
    EXPECT_EQ(rewards.GetRewardIncreaseForLevel(1), 25);

    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "local data" : "remote data");
        hats = customisation_test::Category("hats", {100});
        pets = customisation_test::Category("pets", {300}, true);
        Authored shop;
        shop.categories = {hats, pets};
        shop.items = {customisation_test::Item(hats, {"crown", 900}),
                      customisation_test::Item(pets, {"dog", 400})};
        shop.useLocalData = local;
        auto* manager = MakeManager(shop);
        if (local) {
            EXPECT_EQ(manager->Categories(), (std::vector<QvGameplay::CategoryPtr>{hats, pets}));
            EXPECT_EQ(manager->GetPrice("dog"), 400);
        } else {
            EXPECT_EQ(manager->Categories(), (std::vector<QvGameplay::CategoryPtr>{pets, hats}));
            EXPECT_EQ(manager->GetPrice("dog"), 70);
            EXPECT_THAT(pets->randomUnlockPrices, ElementsAre(10));
            ASSERT_EQ(manager->ProgressRewards().size(), 1u);
            EXPECT_EQ(manager->ProgressRewards()[0]->clientID, "crown");
        }
        engine::DestroyImmediate(manager->GetGameObject());
    }

    // The document loses the groups and is announced: the increases go, the next shop keeps its
    // authored order and logs the absent group.
    builtIn.document->gameplaySettings = nullptr;
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_EQ(rewards.GetRewardIncreaseForLevel(0), 0);
    engine::ScopedLogCapture capture;
    Authored shop = HatsAndPets();
    shop.useLocalData = false;
    auto* manager = MakeManager(shop);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "Object customisation settings are null"));
    EXPECT_EQ(manager->Categories(), (std::vector<QvGameplay::CategoryPtr>{hats, pets}));
}

}  // namespace
