/*
 * Checks the item inventory by its two visible effects: the lists it saves and the events it
 * sends. The fixture boots the program and listens to the four static events before a test makes
 * an inventory, and each test then configures one with its default ids and an inventory id. Saved
 * lists are read straight from Vorlane, so a change held in memory is told apart from one that was
 * written. An inventory made later over the same save picks up from those lists.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "metagame/inventory/ItemInventory.h"
#include "metagame/support/ProgramRuns.h"

using QvGameplay::ItemInventory;
using Strings = std::vector<std::string>;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The same id keys the saved lists and comes back as the second argument of each event, so
// configuring, reading and listening must agree on it.
constexpr const char* kId = "ociid";

class ItemInventoryTest : public metagame_test::ProgramRunsTest {
protected:
    ItemInventoryTest() {
        Boot();
        Listen(ItemInventory::ItemEquipped(), "equipped");
        Listen(ItemInventory::ItemUnEquipped(), "unequipped");
        Listen(ItemInventory::ItemUnlocked(), "unlocked");
        Listen(ItemInventory::ItemSkipped(), "skipped");
    }
    // The handlers capture this fixture and the events are static, so a handler left behind would
    // be called with a destroyed object.
    ~ItemInventoryTest() override {
        for (auto& [event, subscription] : m_subscriptions) {
            event->Unsubscribe(subscription);
        }
    }

    // Records an event as its name, the item id and the inventory id, such as "equipped b ociid".
    // One shared list keeps the order between different events.
    void Listen(ItemInventory::ItemEvent& event, const std::string& name) {
        m_subscriptions.emplace_back(
            &event, event.Subscribe([this, name](const std::string& id, const std::string& inv) {
                events.push_back(name + " " + id + " " + inv);
            }));
    }

    static Strings Saved(const char* key) { return Vorlane::GetList<std::string>(key, kId); }

    std::vector<std::string> events;
    std::vector<std::pair<ItemInventory::ItemEvent*, QvCore::Events::Subscription>> m_subscriptions;
};

TEST_F(ItemInventoryTest, AFreshSaveOwnsEquipsAndHasSeenTheDefaultsAcrossARestart) {
    ItemInventory inventory;
    inventory.ConfigureSystem(Strings{"a", "b"}, kId);
    inventory.UnlockItem("c");
    inventory.SkipItemWithClientID("d");
    // Ends the run and boots again, so the checks below read what survived a restart and not what
    // the first inventory held in memory.
    Quit();

    Boot();
    EXPECT_THAT(Saved("unlocked_items"), ElementsAre("a", "b", "c"));
    EXPECT_THAT(Saved("equiped_items"), ElementsAre("a", "b"));
    // Unlocking c and skipping d both mark the item as seen, after the defaults a and b.
    EXPECT_THAT(Saved("seen_cosmetics"), ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(Saved("skipped_items"), ElementsAre("d"));

    // Configuring again seeds nothing new.
    ItemInventory again;
    // The new default e is not granted, because this save already owns something.
    again.ConfigureSystem(Strings{"a", "b", "e"}, kId);
    EXPECT_THAT(again.GetUnlockedItems(), ElementsAre("a", "b", "c"));
    EXPECT_THAT(again.GetEquippedItems(), ElementsAre("a", "b"));
}

// The save owns a and x in both cases. With nothing equipped the default a is put on; with x
// equipped it stays alone and a is not added.
TEST_F(ItemInventoryTest, DefaultsAreEquippedOnASaveThatOwnsSomethingOnlyWhenNothingIsEquipped) {
    struct Case {
        Strings equipped;
        Strings expected;
    };
    for (const Case& c : {Case{{}, {"a"}}, Case{{"x"}, {"x"}}}) {
        Vorlane::SetList<std::string>("unlocked_items", {"a", "x"}, kId);
        Vorlane::SetList<std::string>("equiped_items", c.equipped, kId);
        ItemInventory inventory;
        inventory.ConfigureSystem(Strings{"a"}, kId);
        EXPECT_EQ(inventory.GetEquippedItems(), c.expected);
        EXPECT_EQ(Saved("equiped_items"), c.expected);
        EXPECT_THAT(inventory.GetUnlockedItems(), ElementsAre("a", "x"));
    }
}

TEST_F(ItemInventoryTest, EquipUnequipAndLockFollowOwnership) {
    ItemInventory inventory;
    inventory.ConfigureSystem(Strings{"a"}, kId);
    inventory.UnlockItem("b");
    // Drops what seeding and unlocking sent, so the lists below hold just the equip changes.
    events.clear();

    inventory.Equip("locked");  // not owned
    inventory.Equip("a");       // already equipped
    inventory.UnEquip("b");     // not equipped
    inventory.Equip("");
    EXPECT_THAT(events, IsEmpty());

    inventory.Equip("b");
    inventory.UnEquip("a");
    EXPECT_THAT(events, ElementsAre("equipped b ociid", "unequipped a ociid"));
    EXPECT_THAT(Saved("equiped_items"), ElementsAre("b"));

    // Locking leaves the equipped list; a locked item no longer unequips.
    events.clear();
    inventory.LockItemWithClientId("b");
    inventory.UnEquip("b");
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(Saved("unlocked_items"), ElementsAre("a"));
    EXPECT_THAT(Saved("equiped_items"), ElementsAre("b"));
    EXPECT_FALSE(inventory.HasUnlockedItem("b"));
    EXPECT_TRUE(inventory.HasEquippedItem("b"));

    // Clears b although it is locked, which UnEquip refused just above, and sends no event for it.
    inventory.UnEquipAll();
    EXPECT_THAT(Saved("equiped_items"), IsEmpty());
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(ItemInventoryTest, SkippingRepeatsInTheListsAndUnlockingASkippedIdSeesItAgain) {
    ItemInventory inventory;
    inventory.ConfigureSystem(Strings{"a"}, kId);
    inventory.SkipItemWithClientID("r");
    inventory.SkipItemWithClientID("r");
    inventory.SkipItemWithClientID("a");  // owned: not skipped
    inventory.UnlockItem("r");
    EXPECT_THAT(Saved("skipped_items"), ElementsAre("r", "r"));
    // One entry from seeding a, two from skipping r and one from unlocking it. The list counts
    // sightings and is not a set of distinct ids.
    EXPECT_THAT(Saved("seen_cosmetics"), ElementsAre("a", "r", "r", "r"));
    EXPECT_THAT(events, ElementsAre("skipped r ociid", "skipped r ociid", "unlocked r ociid"));
    EXPECT_EQ(inventory.NumberOfCosmeticsSkipped(), 2);

    // Removing from the seen list waits for the next saving change.
    inventory.RemoveFromSeenItems("r");
    // One of the three r entries is removed, so memory holds 3 while the save still has 4.
    EXPECT_EQ(inventory.GetSeenItemsCount(), 3);
    EXPECT_EQ(Saved("seen_cosmetics").size(), 4u);
    // Saves the seen list together with the emptied skipped list, which is how the earlier removal
    // reaches the save.
    inventory.ClearSkippedItems();
    EXPECT_THAT(Saved("skipped_items"), IsEmpty());
    EXPECT_THAT(Saved("seen_cosmetics"), ElementsAre("a", "r", "r"));
}

// The old single selection x is added after a, which stays equipped; the import does not replace
// what the new list already holds.
TEST_F(ItemInventoryTest, TheLegacyEquippedItemIsEquippedAndDeleted) {
    Vorlane::SetList<std::string>("unlocked_items", {"a", "x"}, kId);
    Vorlane::SetList<std::string>("equiped_items", {"a"}, kId);
    Vorlane::SetString("current_cosmetic", "x", kId);
    ItemInventory inventory;
    inventory.ConfigureSystem(Strings{"a"}, kId);
    EXPECT_THAT(Saved("equiped_items"), ElementsAre("a", "x"));
    // Reading back the fallback shows that the old key is deleted, so a later configuration cannot
    // import it again.
    EXPECT_EQ(Vorlane::GetString("current_cosmetic", "absent", kId), "absent");
}

}  // namespace
