/*
 * Runs the app's settings wiring from end to end: a real GameSettingsManager behind the facade
 * serves a built-in document, and the shop, the progress rewards, the cosmetics and the prize box
 * take their rules from it. Each test fills the document, serves it and checks the rules, then
 * removes a group and checks what is left. The document is shared by pointer, so the tests edit it
 * in place. The reward and cosmetic tests then send the update event, while the prize box shows
 * the change without one.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/MetagameSettings.h"
#include "core/events/GameSettingsEvents.h"
#include "metagame/cosmetics/CosmeticManager.h"
#include "metagame/customisation/CustomisationFixture.h"
#include "metagame/prizebox/PrizeManager.h"
#include "settings/GameSettingsManager.h"

namespace {

namespace Groups = QvGameSettings::GameSettings;
using QvGameSettings::GameSettingsManager;
using testing::ElementsAre;

// The built-in document of the settings manager.
class BuiltInSettingsDocument final : public GameSettingsManager::IDelegate {
public:
    // Hands out the shared pointer and not a copy, so later edits through `document` are seen by
    // whoever holds it.
    std::shared_ptr<Groups::GameSettings> GetGameSettings() override { return document; }
    std::shared_ptr<Groups::GameSettings> document = std::make_shared<Groups::GameSettings>();
};

// Builds one category of the remote shop data, in which every item costs 70. That differs from the
// authored prices, so a test can tell which source won.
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
    // The null entry after the real items makes the code that applies the category step over gaps.
    category->itemData.push_back(nullptr);
    return category;
}

// The shop and the progress-reward rules over the real settings manager behind the facade.
class MetagameSettingsTest : public customisation_test::CustomisationTest {
protected:
    MetagameSettingsTest() { app::UseMetagameSettings(); }

    // The settings sources belong to the manager classes and not to their instances, so they would
    // outlive the test. They are emptied before the base tear-down runs.
    void TearDown() override {
        QvGameplay::ObjectCustomisationManager::SetRemoteSettingsSource({});
        QvGameplay::ProgressRewardManager::SetSettingsSource({});
        QvGameplay::CosmeticManager::SetSettingsSource({});
        QvGameplay::PrizeManager::SetSettingsSource({});
        CustomisationTest::TearDown();
    }

    // A settings manager (no server: it answers its built-in document) behind the facade.
    void ServeSettings(BuiltInSettingsDocument& builtIn) {
        // A new manager per call, kept by the fixture and also handed to the facade, so both refer
        // to the same one.
        m_settings = std::make_shared<GameSettingsManager>();
        m_settings->Initialise(&builtIn);
        QvCore::Umbrella::InitialiseGameSettingsUmbrella(m_settings);
    }

    std::shared_ptr<GameSettingsManager> m_settings;
};

// Covers two users of one document: first the reward rules, then a shop built once with remote and
// once with local data. The last part drops gameplaySettings, which takes the groups of both away
// together.
TEST_F(MetagameSettingsTest, TheSettingsDocumentReshapesTheShopAndSetsTheRewardIncreases) {
    BuiltInSettingsDocument builtIn;
    builtIn.document->gameplaySettings = std::make_shared<Groups::GameplaySettings>();
    Groups::GameplaySettings& gameplay = *builtIn.document->gameplaySettings;
    gameplay.objectCustomisationSettings = std::make_shared<Groups::ObjectCustomisationSettings>();
    // The document puts pets before hats, the reverse of the authored shop, so the order shows
    // which source was used. The null category between them has to be skipped.
    gameplay.objectCustomisationSettings->categoryData = {
        ServerCategory("pets", {"dog"}, {10}), nullptr, ServerCategory("hats", {"crown"}, {})};
    gameplay.objectCustomisationSettings->progressRewardList = {"crown"};
    gameplay.progressRewardSettings = std::make_shared<Groups::ProgressRewardSettings>();
    gameplay.progressRewardSettings->progressTowardsRewardDefault = 25;
    // Overrides are indexed by level, and -1 falls back to the default: level 0 gives 50, level 1
    // gives 25.
    gameplay.progressRewardSettings->progressTowardsRewardOverride = {50, -1};
    gameplay.progressRewardSettings->fillLerpTime = 750;
    gameplay.progressRewardSettings->isEnabled = true;
    gameplay.progressRewardSettings->useRewardAd = true;
    gameplay.progressRewardSettings->timeBeforeNoThanksShown = 1500;
    gameplay.progressRewardSettings->stillLockedContinueTime = 2500;
    gameplay.progressRewardSettings->equipAfterRV = false;
    ServeSettings(builtIn);

    auto& rewards =
        *engine::GameObject::Create("Rewards")->AddComponent<QvGameplay::ProgressRewardManager>();
    EXPECT_EQ(rewards.GetRewardIncreaseForLevel(0), 50);
    EXPECT_EQ(rewards.GetRewardIncreaseForLevel(1), 25);
    ASSERT_TRUE(rewards.Rules().has_value());
    EXPECT_TRUE(rewards.IsEnabled());
    EXPECT_EQ(rewards.Rules()->fillLerpTime, 750);
    EXPECT_TRUE(rewards.Rules()->useRewardAd);
    EXPECT_EQ(rewards.Rules()->timeBeforeNoThanksShown, 1500);
    EXPECT_EQ(rewards.Rules()->stillLockedContinueTime, 2500);
    EXPECT_FALSE(rewards.Rules()->equipAfterRV);

    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "local data" : "remote data");
        // After the remote pass pets carries the document's ladder {10}, so each pass starts from
        // new category objects and not from changed ones.
        hats = customisation_test::Category("hats", {100});
        pets = customisation_test::Category("pets", {300}, true);
        Authored shop;
        shop.categories = {hats, pets};
        shop.items = {customisation_test::Item(hats, {"crown", 900}),
                      customisation_test::Item(pets, {"dog", 400})};
        shop.useLocalData = local;
        auto* manager = MakeManager(shop);
        if (local) {
            // With local data the document is ignored: the authored order stays and dog keeps its
            // authored price of 400.
            EXPECT_EQ(manager->Categories(), (std::vector<QvGameplay::CategoryPtr>{hats, pets}));
            EXPECT_EQ(manager->GetPrice("dog"), 400);
        } else {
            // The document wins here: pets come first, dog costs 70 instead of 400, and the ladder
            // becomes {10}. The progress rewards are named by id in the document and found among
            // the shop's items.
            EXPECT_EQ(manager->Categories(), (std::vector<QvGameplay::CategoryPtr>{pets, hats}));
            EXPECT_EQ(manager->GetPrice("dog"), 70);
            EXPECT_THAT(pets->randomUnlockPrices, ElementsAre(10));
            ASSERT_EQ(manager->ProgressRewards().size(), 1u);
            EXPECT_EQ(manager->ProgressRewards()[0]->clientID, "crown");
        }
        // Destroyed at once, so the next pass does not meet the manager of this one.
        engine::DestroyImmediate(manager->GetGameObject());
    }

    // The document loses the groups and is announced: the increases go, the next shop keeps its
    // authored order and logs the absent group.
    builtIn.document->gameplaySettings = nullptr;
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    // Without the group the rewards switch off and the increase is 0; the last known rules are not
    // kept.
    EXPECT_EQ(rewards.GetRewardIncreaseForLevel(0), 0);
    EXPECT_FALSE(rewards.IsEnabled());
    engine::ScopedLogCapture capture;
    Authored shop = HatsAndPets();
    shop.useLocalData = false;
    auto* manager = MakeManager(shop);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "Object customisation settings are null"));
    EXPECT_EQ(manager->Categories(), (std::vector<QvGameplay::CategoryPtr>{hats, pets}));
}

TEST_F(MetagameSettingsTest, TheCosmeticOrderFollowsTheDocumentAndEqualUpdatesLeaveItAlone) {
    BuiltInSettingsDocument builtIn;
    builtIn.document->gameplaySettings = std::make_shared<Groups::GameplaySettings>();
    // A reference to the document's own pointer, so the assignment below sets the field in the
    // document.
    auto& group = builtIn.document->gameplaySettings->cosmeticSettings;
    group = std::make_shared<Groups::CosmeticSettings>();
    group->cosmeticUnlockOrder = {"kite", "ball"};
    group->cosmeticPurchasableOrder = {"disco"};
    // Prices pair with the purchasable ids by position, so disco gets 1200.
    group->cosmeticPurchasablePriceOrder = {1200};
    ServeSettings(builtIn);

    const auto cosmetic = [](const std::string& id) {
        auto made = std::make_shared<QvGameplay::CosmeticData>();
        made->clientID = id;
        return made;
    };
    auto disco = std::make_shared<QvGameplay::CosmeticDataPurchasable>();
    disco->clientID = "disco";
    engine::GameObject* object = engine::GameObject::Create("Cosmetics");
    // The fields are filled while the object is inactive; activating it afterwards lets the
    // manager start with its lists in place.
    object->SetActive(false);
    auto* cosmetics = object->AddComponent<QvGameplay::CosmeticManager>();
    cosmetics->m_subKey = "cosmetics";
    cosmetics->m_cosmetics = {cosmetic("ball"), cosmetic("duck"), cosmetic("kite")};
    cosmetics->m_defaultCosmetic = cosmetics->m_cosmetics[0];
    cosmetics->m_purchasableCosmetics = {disco};
    object->SetActive(true);
    const auto ids = [cosmetics] {
        std::vector<std::string> order;
        for (const auto& entry : cosmetics->GetAllCosmetics()) {
            order.push_back(entry->clientID);
        }
        return order;
    };
    // The free cosmetics come in the document's order, followed by the purchasable ones. The
    // manager knows duck too, but the order does not name it and the result leaves it out.
    EXPECT_THAT(ids(), ElementsAre("kite", "ball", "disco"));
    EXPECT_EQ(disco->price, 1200);

    // Sent twice with an unchanged document: applying the same order again must neither repeat
    // entries nor move them.
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_THAT(ids(), ElementsAre("kite", "ball", "disco"));

    // Unlike the reward rules, which switch off without their group, the cosmetics keep the last
    // order applied.
    builtIn.document->gameplaySettings->cosmeticSettings = nullptr;
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_THAT(ids(), ElementsAre("kite", "ball", "disco")) << "no group: the order stays";
}

TEST_F(MetagameSettingsTest, ThePrizeBoxFollowsTheDocumentAndIsOffWithoutItsGroup) {
    BuiltInSettingsDocument builtIn;
    builtIn.document->gameplaySettings = std::make_shared<Groups::GameplaySettings>();
    auto& group = builtIn.document->gameplaySettings->prizeBoxSettings;
    group = std::make_shared<Groups::PrizeBoxSettings>();
    group->enabled = true;
    group->giveKeyEveryX = 2;
    group->prizeOrder = {10, 20, 30};
    group->repeatLastXPrizeOrder = 1;
    group->prizeOrderScalar = 2.0f;
    group->cosmeticUnlockOrder = {4};
    group->forceCosmeticAfterX = 3;
    group->timeBeforeNoThanksAppears = 2500;
    ServeSettings(builtIn);

    auto* prizes = QvGameplay::PrizeManager::Instance();
    EXPECT_TRUE(prizes->WillLevelGiveKey(4));
    // Each amount is a listed prize times the scalar 2, so 10, 20 and 30 become 20, 40 and 60. The
    // list is then used up, and its last 1 entry repeats to fill the other six of the nine places.
    EXPECT_THAT(prizes->GetNextUnlocks(), ElementsAre(20, 40, 60, 60, 60, 60, 60, 60, 60));
    // The index comes from the document's unlock order, whose single entry is 4.
    EXPECT_EQ(prizes->GetCosmeticUnlockIndex(), 4);
    ASSERT_TRUE(QvGameplay::PrizeManager::Rules().has_value());
    EXPECT_EQ(QvGameplay::PrizeManager::Rules()->forceCosmeticAfterX, 3);
    EXPECT_EQ(QvGameplay::PrizeManager::Rules()->timeBeforeNoThanksAppears, 2500);

    builtIn.document->gameplaySettings->prizeBoxSettings = nullptr;
    // No update event is sent: the next question to the prize manager already finds the group
    // gone. Level 4, which gave a key above, no longer gives one.
    EXPECT_FALSE(prizes->IsEnabled());
    EXPECT_FALSE(prizes->WillLevelGiveKey(4));
}

}  // namespace
