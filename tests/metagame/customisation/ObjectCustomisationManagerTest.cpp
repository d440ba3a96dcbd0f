/*
 * Checks the customisation manager as a shop: what a save owns and equips, what things cost, what
 * a purchase reports and how remote settings replace authored data. Most tests follow one path:
 * build the authored shop, wake a manager over it, drive it by item or client id, then read the
 * result from the manager, the saved lists or the events. State saved through Vorlane outlives a
 * manager, so old data must be written before the manager wakes, and a second manager in the same
 * test starts from what the first one saved. The last test drives ProgressRewardManager alone,
 * without a shop.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/events/GameSettingsEvents.h"
#include "core/facade/Vorlane.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "metagame/customisation/CustomisationFixture.h"
#include "metagame/customisation/ObjectCustomisationEvents.h"
#include "metagame/customisation/ObjectCustomisationItem.h"
#include "metagame/progressrewards/ProgressRewardManager.h"

namespace {

using customisation_test::Category;
using customisation_test::Item;
using QvGameplay::ObjectCustomisationEvents;
using QvGameplay::ObjectCustomisationItemData;
using QvGameplay::ProgressRewardManager;
using Strings = std::vector<std::string>;
using testing::ElementsAre;

// Writes a null item as "null", so a hole in a list shows up at its position.
Strings Ids(const std::vector<QvGameplay::ItemPtr>& items) {
    Strings ids;
    for (const auto& item : items) {
        ids.push_back(item ? item->clientID : "null");
    }
    return ids;
}

// The two-category shop, with the equips it announces.
class ObjectCustomisationManagerTest : public customisation_test::CustomisationTest {
protected:
    // Subscribes before the test body makes a manager, so equips announced during set-up are
    // recorded too. A test that counts its own equips clears the list first.
    ObjectCustomisationManagerTest() {
        m_equipped = ObjectCustomisationEvents::ItemEquipped().Subscribe(
            [this](const ObjectCustomisationItemData& item) { equips.push_back(item.clientID); });
    }
    // The event is reached through a static accessor and its handler captures this fixture, so the
    // handler must go before the fixture does.
    void TearDown() override {
        ObjectCustomisationEvents::ItemEquipped().Unsubscribe(m_equipped);
        CustomisationTest::TearDown();
    }

    Strings equips;

private:
    QvCore::Events::Subscription m_equipped;
};

// The added fish gives the multi-equip category a default as well, so the test shows one default
// from each category being owned, equipped and marked as seen in the same pass.
TEST_F(ObjectCustomisationManagerTest, AFreshSaveOwnsAndEquipsTheDefaultsWhichTheShopHides) {
    Authored shop = HatsAndPets();
    shop.items.push_back(Item(pets, {"fish", 0, true}));
    auto* manager = MakeManager(shop);
    EXPECT_THAT(Vorlane::GetList<std::string>("unlocked_items", "ociid"),
                ElementsAre("cap", "fish"));
    EXPECT_THAT(Vorlane::GetList<std::string>("equiped_items", "ociid"),
                ElementsAre("cap", "fish"));
    EXPECT_THAT(Vorlane::GetList<std::string>("seen_cosmetics", "ociid"),
                ElementsAre("cap", "fish"));
    // The default cap is missing because m_showDefaultItems is false; the other four hats keep
    // their authored order.
    EXPECT_THAT(Ids(manager->GetDataForCategory(*hats)),
                ElementsAre("beret", "crown", "bow", "fez"));
    EXPECT_THAT(Ids(manager->GetEquippedItems()), ElementsAre("cap", "fish"));
    // An id that matches no item still gets a price, 500, so a price is no proof that the item
    // exists.
    EXPECT_EQ(manager->GetPrice("nothing"), 500);
    // The shop has no progress rewards, so crown is not tied to a level and reports 0.
    EXPECT_EQ(manager->GetUnlockLevel(*manager->FindItem("crown")), 0);
}

// The old lists are kept per category, while the inventory has one list for the whole shop. They
// are written before MakeManager because the import takes place as the manager wakes.
TEST_F(ObjectCustomisationManagerTest, TheLegacyListsKeepTheOldOwnershipAndSelection) {
    const char* unlocked = "qvgameplay_object_customisation_unlocked_items";
    const char* equipped = "qvgameplay_object_customisation_equipped_items";
    Vorlane::SetList<std::string>(unlocked, {"beret"}, "hats");
    Vorlane::SetList<std::string>(equipped, {"beret"}, "hats");
    Vorlane::SetList<std::string>(unlocked, {"dog", "cat"}, "pets");
    Vorlane::SetList<std::string>(equipped, {"dog", "cat"}, "pets");
    auto* manager = MakeManager(HatsAndPets());
    // The old hat replaces the default one; both old pets are worn.
    EXPECT_THAT(manager->GetEquippedItemsClientIDs(), ElementsAre("beret", "dog", "cat"));
    // The default cap comes first and stays owned although it is no longer worn; the old items
    // follow in category order, hats then pets.
    EXPECT_THAT(manager->Inventory().GetUnlockedItems(), ElementsAre("cap", "beret", "dog", "cat"));
    // The import empties the old lists, so a later configuration finds nothing there to bring in
    // again.
    for (const char* key : {unlocked, equipped}) {
        EXPECT_TRUE(Vorlane::GetList<std::string>(key, "hats").empty());
        EXPECT_TRUE(Vorlane::GetList<std::string>(key, "pets").empty());
    }

    // Configured again after a settings update, nothing moves.
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_THAT(manager->GetEquippedItemsClientIDs(), ElementsAre("beret", "dog", "cat"));
}

// Reading a price does not move the ladder; CountRandomUnlock does. The loop therefore reads with
// counts 0 to 4, and counts 3 and 4, past the last of the three steps, still give 500.
TEST_F(ObjectCustomisationManagerTest, TheRandomUnlockLadderSticksAtItsLastPrice) {
    auto* manager = MakeManager(HatsAndPets());
    std::vector<std::int32_t> prices;
    for (int i = 0; i < 5; ++i) {
        prices.push_back(*manager->GetRandomUnlockPrice(*hats));
        manager->CountRandomUnlock(*hats);
    }
    EXPECT_THAT(prices, ElementsAre(100, 250, 500, 500, 500));
    // The saved count goes on to 5 rather than stopping at the last step, 2. It must be limited
    // when the price is looked up, not when it is counted.
    EXPECT_EQ(Vorlane::GetInt("object_customisation_random_unlock_index", 0, "hats"), 5);
    // Without a ladder there is no price, so a caller must test the optional before using it; the
    // loop above may dereference it because hats has three steps.
    EXPECT_FALSE(manager->GetRandomUnlockPrice(*Category("bare")).has_value());
}

TEST_F(ObjectCustomisationManagerTest, EquipRulesPerCategoryKind) {
    auto* manager = MakeManager(HatsAndPets());
    // The false argument unlocks without equipping, so the equips below start from items that are
    // owned but not worn.
    manager->UnlockCustomisationWithClientID("beret", false);
    manager->UnlockCustomisationWithClientID("dog", false);
    manager->UnlockCustomisationWithClientID("cat", false);
    equips.clear();

    // A single-equip category keeps one item.
    manager->EquipCustomisation(*manager->FindItem("beret"));
    // The default cap, equipped when the manager woke, has given way to beret.
    EXPECT_THAT(manager->GetEquippedItemsClientIDs(), ElementsAre("beret"));
    EXPECT_THAT(equips, ElementsAre("beret"));

    // A multi-equip category toggles, and announces the unequip as well.
    manager->EquipCustomisation(*manager->FindItem("dog"));
    manager->EquipCustomisation(*manager->FindItem("cat"));
    manager->EquipCustomisation(*manager->FindItem("dog"));
    // Dog goes on, cat goes on, then the second dog call takes dog off. That makes three
    // announcements after beret's, so a listener cannot take the event as proof that the item is
    // now worn.
    EXPECT_THAT(manager->GetEquippedItemsClientIDs(), ElementsAre("beret", "cat"));
    EXPECT_THAT(equips, ElementsAre("beret", "dog", "cat", "dog"));

    // A locked item unequips its category's item, stays unequipped and is still announced.
    manager->EquipCustomisation(*manager->FindItem("crown"));
    // Beret is gone although nothing replaced it, which leaves hats with no item equipped. A
    // caller that wants to keep the old item must check ownership before equipping.
    EXPECT_THAT(manager->GetEquippedItemsClientIDs(), ElementsAre("cat"));
    EXPECT_EQ(equips.back(), "crown");
}

// Dog is in pets, which allows several items, yet equipping it also removes cap from hats: the
// shop-wide rule overrides both categories' own rules.
TEST_F(ObjectCustomisationManagerTest, OneItemAcrossAllCategoriesWhenEquippedAsSingleCategory) {
    Authored shop = HatsAndPets();
    shop.equipAsSingleCategory = true;
    auto* manager = MakeManager(shop);
    manager->UnlockCustomisationWithClientID("dog", true);
    EXPECT_THAT(manager->GetEquippedItemsClientIDs(), ElementsAre("dog"));
}

TEST_F(ObjectCustomisationManagerTest, Affordability) {
    auto* manager = MakeManager(HatsAndPets());
    // Each row holds a balance and the answers expected at it. The flags stand for beret (200),
    // crown (900), the video item cat, a random unlock in hats (first step 100) and a coin item in
    // pets (dog, 400).
    struct Case {
        std::int64_t balance;
        bool beret, crown, cat, hatsRandom, petsItem;
        const char* mostExpensive;
    };
    // The balances sit exactly on the prices, so the rows show that a balance equal to the price
    // is enough: 200 buys beret and 900 buys crown. At 100 a random unlock is affordable, but the
    // most expensive item is still null, so neither the random-unlock items nor the video item
    // count as that answer.
    const std::vector<Case> cases = {
        {0, false, false, true, false, false, "null"},
        {100, false, false, true, true, false, "null"},
        {200, true, false, true, true, false, "beret"},
        {400, true, false, true, true, true, "dog"},
        {900, true, true, true, true, true, "crown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        bank->OverrideMoney(c.balance);
        EXPECT_EQ(manager->CanAfford("beret", false), c.beret);
        EXPECT_EQ(manager->CanAfford("crown", false), c.crown);
        EXPECT_EQ(manager->CanAfford("cat", true), c.cat);
        // A video item's price of 0 does not make it free: with videos left out it is unaffordable
        // at each balance in the table.
        EXPECT_FALSE(manager->CanAfford("cat", false));
        EXPECT_EQ(manager->CanAffordRandomUnlock(*hats), c.hatsRandom);
        EXPECT_EQ(manager->CanAffordAnyRandomUnlock(), c.hatsRandom);
        EXPECT_EQ(manager->CanAffordItemInCategory(*pets, false), c.petsItem);
        EXPECT_TRUE(manager->CanAffordItemInCategory(*pets, true));  // the locked video item
        const auto best = manager->FindMostExpensiveAffordableItem();
        // No affordable item is a normal result and comes back as a null pointer, so it is checked
        // before its id is read.
        EXPECT_EQ(best ? best->clientID : "null", c.mostExpensive);
    }

    // With every random-unlock item owned the random unlock is never affordable; pets has none.
    manager->UnlockCustomisationWithClientID("bow", false);
    manager->UnlockCustomisationWithClientID("fez", false);
    EXPECT_FALSE(manager->CanAffordRandomUnlock(*hats));
    EXPECT_FALSE(manager->CanAffordAnyRandomUnlock());

    // Free random-unlock items counted as affordable items until they were owned; now only
    // the video item is, when videos count.
    bank->OverrideMoney(0);
    EXPECT_FALSE(manager->CanAffordAnyItem(false));
    EXPECT_TRUE(manager->CanAffordAnyItem(true));
    bank->OverrideMoney(200);
    // 200 is exactly the price of beret, the cheapest coin item still locked.
    EXPECT_TRUE(manager->CanAffordAnyItem(false));
}

// Follows one purchase to its three results: the purchase event, the equipped item and the
// analytics record.
TEST_F(ObjectCustomisationManagerTest, AnUnlockReportsTheShopCosmeticEvent) {
    auto* manager = MakeManager(HatsAndPets());
    bank->OverrideMoney(1000);
    // The price is paid here, before PurchaseCustomisation. The record below reports a balance of
    // 1000 - 200 = 800; a second charge before reporting would give 600.
    ASSERT_TRUE(bank->Purchase(200, ""));
    std::vector<std::string> purchased;
    auto subscription = ObjectCustomisationEvents::ItemPurchased().Subscribe(
        [&purchased](const ObjectCustomisationItemData& item) {
            purchased.push_back(item.clientID);
        });
    // The true argument equips the item once it is unlocked, so beret takes the place of the
    // default cap.
    manager->PurchaseCustomisation(*manager->FindItem("beret"), true);
    // The handler writes to a local vector by reference, so it is removed before that vector goes
    // out of scope.
    ObjectCustomisationEvents::ItemPurchased().Unsubscribe(subscription);

    EXPECT_THAT(purchased, ElementsAre("beret"));
    EXPECT_THAT(manager->GetEquippedItemsClientIDs(), ElementsAre("beret"));
    // The recorder may hold other events too, so the record is found by its type. The lookup uses
    // at(), which throws if a table it visits has no event_info_type.
    const auto event =
        std::find_if(provider->tables.begin(), provider->tables.end(), [](const auto& t) {
            return std::get<std::string>(t.at("event_info_type")) == "shop_cosmetic";
        });
    // An assertion that ends the test, because the checks below dereference this iterator.
    ASSERT_NE(event, provider->tables.end());
    EXPECT_EQ(std::get<std::string>(event->at("generic_string_0")), "hats");
    EXPECT_EQ(std::get<std::string>(event->at("generic_string_1")), "beret");
    EXPECT_EQ(std::get<std::int32_t>(event->at("generic_int_0")), 200);
    EXPECT_EQ(std::get<std::int32_t>(event->at("generic_int_1")), 800);
    EXPECT_EQ(std::get<bool>(event->at("generic_bool_0")), false);
    EXPECT_EQ(std::get<bool>(event->at("generic_bool_1")), false);
}

TEST_F(ObjectCustomisationManagerTest, InvalidIdsAreLoggedAndChangeNothing) {
    auto* manager = MakeManager(HatsAndPets());
    // Starts after the manager has woken, so messages from its set-up are not part of what is
    // checked.
    engine::ScopedLogCapture capture;
    manager->UnlockCustomisationWithClientID("ghost", true);
    manager->SkipCustomisationWithClientID("");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "ghost  is not a valid unlock id"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "  is not a valid client id to skip"));
    // Only the default seeded at the wake is owned: the refused unlock added nothing, though it
    // asked to equip as well.
    EXPECT_THAT(manager->Inventory().GetUnlockedItems(), ElementsAre("cap"));
}

// Applies the same remote settings to a manager on local data and then to one on remote data. The
// first must ignore them without an error; the second takes order, prices and ladders from them
// and drops what has no local match.
TEST_F(ObjectCustomisationManagerTest, RemoteSettingsReshapeTheShopOnlyWithoutLocalData) {
    QvGameplay::RemoteCustomisationSettings remote;
    // The categories come in the reverse of the authored order, with one unknown category between
    // them and one unknown item in hats, so that order and filtering show up in the same result.
    remote.categoryData = {{"pets", {{"dog", 50}}, {10}},
                           {"ghosts", {{"boo", 1}}, {1}},
                           {"hats", {{"crown", 75, false, false, false}, {"nope", 1}}, {20, 40}}};
    remote.progressRewardList = Strings{"crown", "missing"};

    for (bool local : {true, false}) {
        SCOPED_TRACE(local ? "local data" : "remote data");
        Authored shop = HatsAndPets();
        shop.useLocalData = local;
        // Fresh assets for each run: the remote settings change them in memory.
        hats = Category("hats", {100, 250, 500});
        pets = Category("pets", {300}, true);
        shop.categories = {hats, pets};
        shop.items = {Item(hats, {"cap", 0, true}), Item(hats, {"crown", 900}),
                      Item(pets, {"dog", 400})};
        // The second pass runs over the save of the first, where cap was already seeded as a
        // default.
        auto* manager = MakeManager(shop);
        engine::ScopedLogCapture capture;
        manager->ApplyRemoteSettings(&remote);
        if (local) {
            EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
            EXPECT_EQ(manager->Categories(), (std::vector<QvGameplay::CategoryPtr>{hats, pets}));
            EXPECT_EQ(manager->GetPrice("crown"), 900);
        } else {
            EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                         "ghosts doesn't match any local category"));
            EXPECT_TRUE(
                capture.Contains(engine::LogLevel::Error, "nope doesn't match any local item"));
            // The order follows the remote list, pets before hats, and ghosts is left out because
            // there is no local asset for it.
            EXPECT_EQ(manager->Categories(), (std::vector<QvGameplay::CategoryPtr>{pets, hats}));
            // Cap is gone because the remote hats entry does not list it: the remote list replaces
            // the items rather than adding to them. Dog comes first because pets does.
            EXPECT_THAT(Ids(manager->Items()), ElementsAre("dog", "crown"));
            EXPECT_EQ(manager->GetPrice("crown"), 75);
            // Read through the fixture's own pointer, which shows that the ladder was written into
            // the shared category and not into a copy.
            EXPECT_THAT(hats->randomUnlockPrices, ElementsAre(20, 40));
            // The id "missing" matches no item and is dropped from the rewards.
            EXPECT_THAT(Ids(manager->ProgressRewards()), ElementsAre("crown"));
            // The authored default is no longer in the item order: nothing new is seeded.
            EXPECT_THAT(manager->Inventory().GetUnlockedItems(), ElementsAre("cap"));
        }
        // A new capture, so that the count covers the null settings and not the errors above.
        // Absent settings are one error for a shop that relies on them and none for one on local
        // data.
        engine::ScopedLogCapture absent;
        manager->ApplyRemoteSettings(nullptr);
        EXPECT_EQ(absent.Count(engine::LogLevel::Error), local ? 0u : 1u);
        // Destroyed at once so that the next pass does not run with two managers alive.
        engine::DestroyImmediate(manager->GetGameObject());
    }
}

TEST_F(ObjectCustomisationManagerTest, AnInWorldItemIsActiveExactlyWhileEquipped) {
    auto* manager = MakeManager(HatsAndPets());
    engine::GameObject* room = engine::GameObject::Create("Room");
    engine::GameObject* beret = engine::GameObject::Create("Beret", room->GetTransform());
    beret->AddComponent<QvGameplay::ObjectCustomisationItem>()->m_data = manager->FindItem("beret");
    engine::GameObject* cap = engine::GameObject::Create("Cap", room->GetTransform());
    cap->AddComponent<QvGameplay::ObjectCustomisationItem>()->m_data = manager->FindItem("cap");
    // Added last, when both children already carry their data, so the controller can set their
    // active state as it wakes: cap is the equipped default, beret is not owned.
    auto* controller = room->AddComponent<QvGameplay::ObjectCustomisationController>();
    EXPECT_FALSE(beret->IsActiveSelf());
    EXPECT_TRUE(cap->IsActiveSelf());
    EXPECT_EQ(controller->GetCurrentCustomization(), cap);

    // Unlocks and equips in one call. The objects change without a call to the controller, so it
    // must be following the manager's equips.
    manager->UnlockCustomisationWithClientID("beret", true);
    EXPECT_TRUE(beret->IsActiveSelf());
    EXPECT_FALSE(cap->IsActiveSelf());
    // Cap is still owned, so it can be equipped again without another unlock.
    manager->EquipCustomisationWithClientId("cap");
    EXPECT_FALSE(beret->IsActiveSelf());
    EXPECT_TRUE(cap->IsActiveSelf());
}

// A reward arrives once the increases of successive levels reach 100, and the next one then starts
// from 0. At 25 per level that is levels 4, 8 and 12. At 30 it is the same, since 90 falls short
// and the 20 left over from 120 is dropped.
TEST_F(ObjectCustomisationManagerTest, LevelsAtWhichEachProgressRewardArrives) {
    struct Case {
        std::int32_t defaultIncrease;
        std::vector<std::int32_t> overrides;
        std::vector<int> levels;  // for indexes -1, 0, 1, 2
    };
    // In the second row the first three levels give 50, 20 (the -1 falls back to the default) and
    // 100. The sum goes 50, 70, 170, so the first reward arrives at 3, and five levels of 20 each
    // bring the others to 8 and 13. In the last row 100 fills the first reward at 1, then 60 is
    // followed by zeros, so the rest stay at -1, which marks a reward that is not reached.
    const std::vector<Case> cases = {
        {25, {}, {0, 4, 8, 12}},  {20, {50, -1, 100}, {0, 3, 8, 13}},
        {30, {}, {0, 4, 8, 12}},  // each reward fills from 0
        {0, {}, {0, -1, -1, -1}}, {0, {100, 60}, {0, 1, -1, -1}},
    };
    // One manager serves all the rows, so each ApplySettings must replace the overrides of the row
    // before it.
    ProgressRewardManager& rewards =
        *engine::GameObject::Create("Rewards")->AddComponent<ProgressRewardManager>();
    const auto increases = [](std::int32_t defaultIncrease, std::vector<std::int32_t> overrides) {
        QvGameplay::ProgressRewardRules rules;
        rules.progressTowardsRewardDefault = defaultIncrease;
        rules.progressTowardsRewardOverride = std::move(overrides);
        return rules;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultIncrease);
        rewards.ApplySettings(increases(c.defaultIncrease, c.overrides));
        std::vector<int> levels;
        for (int index = -1; index <= 2; ++index) {
            levels.push_back(rewards.GetUnlockByIndex(index));
        }
        EXPECT_EQ(levels, c.levels);
    }
    // Without any rules there is no progress, so even the first reward is out of reach.
    rewards.ApplySettings(std::nullopt);
    EXPECT_EQ(rewards.GetUnlockByIndex(0), ProgressRewardManager::NEVER);
    rewards.ApplySettings(increases(20, {50, -1, 100}));
    EXPECT_EQ(rewards.GetRewardIncreaseForLevel(0), 50);
    EXPECT_EQ(rewards.GetRewardIncreaseForLevel(1), 20);
    EXPECT_EQ(rewards.GetRewardIncreaseForLevel(2), 100);
    // Level 3 lies past the end of the three overrides and uses the default, as level 1 does
    // through its -1.
    EXPECT_EQ(rewards.GetRewardIncreaseForLevel(3), 20);
}

}  // namespace
