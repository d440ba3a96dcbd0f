/*
 * Checks which cosmetics a player owns, wears, has skipped and gets next, and how the button and
 * the remote settings work with that. A test boots a program run, builds a manager from authored
 * lists and calls it by client id, then reads the result from the inventory, from the order the
 * manager built or from the button. The boot comes first, and a test that boots again also makes a
 * new manager.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/GameSettingsEvents.h"
#include "core/facade/Vorlane.h"
#include "engine/log/Log.h"
#include "metagame/cosmetics/CosmeticButton.h"
#include "metagame/cosmetics/CosmeticsFixture.h"

namespace cosmetics_test {
namespace {

using Keys = BucketGameplaySubmodule;
using testing::ElementsAre;

TEST_F(CosmeticsTest, OwnershipAndTheEquippedCosmeticSurviveARestart) {
    // The lists are the order, the default, the always-available ones and the purchasables.
    const Authored fourCosmetics{{a, b, c, d}, a, {}, {}};
    Boot();
    CosmeticManager* manager = MakeManager(fourCosmetics);
    EXPECT_EQ(manager->GetEquippedCosmetic(), a) << "a fresh save owns and wears the default";
    manager->UnlockCosmeticWithClientID("C", false);
    EXPECT_EQ(manager->GetEquippedCosmetic(), c) << "an unlock always equips";
    manager->SkipCosmeticWithClientID("B");
    Quit();

    Boot();
    // The manager is made again for the new run, so what it knows now has come from the save.
    manager = MakeManager(fourCosmetics);
    EXPECT_THAT(manager->Inventory().GetUnlockedItems(), ElementsAre("A", "C"));
    EXPECT_THAT(manager->Inventory().GetEquippedItems(), ElementsAre("C"));
    EXPECT_TRUE(manager->HasSkippedCosmetic("B"));
    EXPECT_EQ(manager->GetEquippedCosmetic(), c);
}

TEST_F(CosmeticsTest, InvalidIdsAreLoggedAndChangeNothing) {
    Boot();
    CosmeticManager* manager = MakeManager(ThreeCosmetics());
    engine::ScopedLogCapture capture;
    manager->UnlockCosmeticWithClientID("Z", true);
    manager->UnlockCosmeticWithClientID("", true);
    manager->SkipCosmeticWithClientID("Z");
    // The two spaces after the id are part of the logged text.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Z  is not a valid unlock id"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Z  is not a valid client id to skip"));
    EXPECT_THAT(manager->Inventory().GetUnlockedItems(), ElementsAre("A"));
    EXPECT_TRUE(manager->Inventory().GetSkippedItems().empty());
    EXPECT_EQ(manager->GetCosmeticFromClientID("Z"), a) << "an unknown id names the default";

    // B is a valid id, so it is refused only for not being owned.
    manager->EquipCosmetic("B");
    EXPECT_EQ(manager->GetEquippedCosmetic(), a) << "a cosmetic not owned is not worn";
}

TEST_F(CosmeticsTest, TheButtonCyclesThroughTheOwnedCosmeticsAndWraps) {
    Boot();
    CosmeticManager* manager = MakeManager(ThreeCosmetics());
    manager->UnlockCosmeticWithClientID("C", true);
    // The last unlock is worn, so the cycle starts at B. It follows the authored order, not the
    // order of unlocking: B, C, A and B again.
    manager->UnlockCosmeticWithClientID("B", true);

    engine::GameObject* object = engine::GameObject::Create("CosmeticButton");
    auto* icon =
        engine::GameObject::Create("Icon", object->GetTransform())->AddComponent<engine::Image>();
    auto* counter =
        engine::GameObject::Create("Counter", object->GetTransform())->AddComponent<engine::Text>();
    auto* button = object->AddComponent<QvGameplay::CosmeticButton>();
    button->m_cosmeticIcon = icon;
    button->m_unlockNumDisplay = counter;
    // The icon and the counter are assigned before the frame in which the button fills them.
    m_engine->RunFrames(1);
    EXPECT_TRUE(object->IsActiveSelf());
    EXPECT_EQ(icon->GetSprite(), c->displayImage) << "B worn: the button shows C";
    EXPECT_EQ(counter->GetText(), "3/3");

    std::vector<std::string> worn;
    for (int press = 0; press < 3; ++press) {
        button->OnCosmticButtonPressed();
        worn.push_back(manager->GetEquippedCosmetic()->clientID);
        EXPECT_EQ(manager->Inventory().GetEquippedItems().size(), 1u);
    }
    EXPECT_THAT(worn, ElementsAre("C", "A", "B"));
}

TEST_F(CosmeticsTest, TheCounterShowsOwnedOfTheOrderAndOneOwnedHidesTheButton) {
    struct Case {
        std::vector<CosmeticPtr> order;
        bool unlockSecond;
        const char* counter;
        bool shown;
    };
    // The last two rows own only the default, which hides the button although its counter is still
    // written.
    for (const Case& row : {Case{{a, b, c}, true, "2/3", true}, Case{{a}, false, "1/2", false},
                            Case{{a, b, c}, false, "1/3", false}}) {
        SCOPED_TRACE(row.counter);
        // Each row is a run of its own: B, unlocked in the first row, is not owned in the third.
        Boot();
        CosmeticManager* manager = MakeManager({row.order, a, {}, {}, row.counter});
        if (row.unlockSecond) {
            manager->UnlockCosmeticWithClientID("B", true);
        }
        engine::GameObject* object = engine::GameObject::Create("CosmeticButton");
        auto* counter = engine::GameObject::Create("Counter", object->GetTransform())
                            ->AddComponent<engine::Text>();
        object->AddComponent<QvGameplay::CosmeticButton>()->m_unlockNumDisplay = counter;
        m_engine->RunFrames(1);
        EXPECT_EQ(counter->GetText(), row.counter);
        EXPECT_EQ(object->IsActiveSelf(), row.shown);
        End();
    }
}

TEST_F(CosmeticsTest, TheNextUnlockPassesOverOwnedSkippedPurchasableAndFilledOnes) {
    Boot();
    auto priced = Purchasable("C", 900);
    // C is in the order and in the purchasables, and being purchasable is what keeps it from being
    // the next unlock.
    CosmeticManager* manager = MakeManager({{a, b, priced, d}, a, {}, {priced}});
    manager->SkipCosmeticWithClientID("B");
    struct Row {
        const char* what;
        std::function<void()> change;
        bool ignoreProgress;
        const char* expected;
    };
    // The rows build on one another, because a change stays for those after it. D keeps its 30
    // percent, which rules it out only when the flag is true. The index counts from 0, so 3 is D's
    // own place and 4 is past the four entries.
    const std::vector<Row> rows{
        {"A owned, B skipped, C purchasable", [] {}, false, "D"},
        {"D part filled, progress ignored",
         [] { Vorlane::SetFloat(Keys::PROGRESS_REWARD_CURRENT_PERCENT, 30.0f, "D"); }, true,
         "none"},
        {"D part filled, progress counted", [] {}, false, "D"},
        {"the start index at D", [] { Vorlane::SetInt(Keys::COSMETIC_UNLOCK_INDEX, 3); }, false,
         "D"},
        {"the start index past the end", [] { Vorlane::SetInt(Keys::COSMETIC_UNLOCK_INDEX, 4); },
         false, "none"},
        {"a negative start index reads 0", [] { Vorlane::SetInt(Keys::COSMETIC_UNLOCK_INDEX, -5); },
         false, "D"},
        {"D skipped too", [manager] { manager->SkipCosmeticWithClientID("D"); }, false, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.change();
        const CosmeticPtr next = manager->GetNextUnlock(row.ignoreProgress);
        EXPECT_EQ(next ? next->clientID : "none", row.expected);
    }
    EXPECT_FALSE(manager->HasUnlockedAllItemsInCosmeticOrder()) << "skipped ones are still due";
    manager->UnlockCosmeticWithClientID("B", true);
    manager->UnlockCosmeticWithClientID("D", true);
    // C is still not owned, so a purchasable does not hold this back.
    EXPECT_TRUE(manager->HasUnlockedAllItemsInCosmeticOrder());
    EXPECT_TRUE(manager->HasUnlockedAllProgressRewardItems());
}

TEST_F(CosmeticsTest, TheSeenListDropsTheSkippedOnesOnceEveryCosmeticWasSeen) {
    Boot();
    CosmeticManager* manager = MakeManager(ThreeCosmetics());
    manager->SkipCosmeticWithClientID("B");
    EXPECT_THAT(manager->Inventory().GetSeenItems(), ElementsAre("A", "B"));
    // A is owned and B skipped, so C is the last one not seen. Once all three are seen, B and C
    // leave both lists and can come up again.
    manager->SkipCosmeticWithClientID("C");
    EXPECT_THAT(manager->Inventory().GetSeenItems(), ElementsAre("A"));
    EXPECT_TRUE(manager->Inventory().GetSkippedItems().empty());
    const CosmeticPtr next = manager->GetNextUnlock(false);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->clientID, "B") << "the skipped ones come round again";
}

TEST_F(CosmeticsTest, RemoteOrdersRebuildTheOrderOnceAndPriceThePurchasables) {
    QvGameplay::CosmeticOrderSettings remote;
    remote.cosmeticUnlockOrder = {"C", "X", "A", "C"};
    remote.cosmeticPurchasableOrder = {"P2", "P1", "P2"};
    remote.cosmeticPurchasablePriceOrder = {150};
    // The source captures remote by reference, so later changes to it are picked up at the next
    // settings event.
    CosmeticManager::SetSettingsSource([&remote] { return remote; });
    Boot();
    const CosmeticPtr vip = Cosmetic("V");
    auto p1 = Purchasable("P1", 10);
    auto p2 = Purchasable("P2", 20);
    CosmeticManager* manager = MakeManager({{a, b, c, d}, a, {vip}, {p1, p2}});
    // X is no known id and the second C is a repeat, so both drop out, as does the second P2. A is
    // already in from the remote order and is not added again as owned.
    EXPECT_THAT(Ids(manager->GetAllCosmetics()), ElementsAre("C", "A", "V", "P2", "P1"))
        << "remote ids, the always-available, the owned, then the purchasables";
    // The price goes by the place in the authored list, where P1 is first, and not by the remote
    // order, where P2 is.
    EXPECT_EQ(p1->price, 150) << "position 0 of the price list";
    EXPECT_EQ(p2->price, 20) << "a short price list keeps the asset's price";
    EXPECT_TRUE(manager->HasUnlockedCosmetic("V")) << "always available means owned";
    EXPECT_THAT(Ids(manager->GetAllCosmeticsInGame(true)), ElementsAre("A", "V"));

    // Sent twice with unchanged settings to show that a rebuild starts afresh and does not append.
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_THAT(Ids(manager->GetAllCosmetics()), ElementsAre("C", "A", "V", "P2", "P1"));

    // C is owned before the remote order loses it, which is what keeps it in. P1 and P2 are not
    // owned and go when their list is cleared.
    manager->UnlockCosmeticWithClientID("C", true);
    remote.cosmeticUnlockOrder = {"B"};
    remote.cosmeticPurchasableOrder.clear();
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_THAT(Ids(manager->GetAllCosmetics()), ElementsAre("B", "V", "A", "C"))
        << "owned cosmetics stay in the order";
}

}  // namespace
}  // namespace cosmetics_test
