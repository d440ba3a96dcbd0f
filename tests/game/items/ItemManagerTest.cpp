/*
 * Checks how the item manager guards pouring requests and keeps its count of released pieces per
 * item kind. A tap on a pourer raises PouringRequested, which the fixture records; no mini-game
 * answers it, so the tests raise the completion and level events themselves and look at the
 * manager's state after each.
 */
#include "engine/log/Log.h"
#include "game/items/ItemScene.h"

namespace item_test {
namespace {

class ItemManagerTest : public ItemScene {
protected:
    ItemManagerTest() {
        // The event is reached through a static function and the callback captures this fixture,
        // so the destructor has to unsubscribe before the fixture goes. The recorded pointers do
        // not own the kinds.
        m_subscription = ItemManager::PouringRequested().Subscribe(
            [this](const ItemData& kind) { requested.push_back(&kind); });
    }
    ~ItemManagerTest() override { ItemManager::PouringRequested().Unsubscribe(m_subscription); }

    std::vector<const ItemData*> requested;

private:
    QvCore::Events::Subscription m_subscription;
};

TEST_F(ItemManagerTest, APourerTappedWhilePouringIsRequestedStartsNothing) {
    const std::shared_ptr<ItemData> candies = Kind("Candies");
    const std::shared_ptr<ItemData> fruit = Kind("Fruit");

    manager->SpawnPourerPouring(candies);
    manager->SpawnPourerPouring(fruit);
    EXPECT_EQ(requested, std::vector<const ItemData*>{candies.get()});
    EXPECT_EQ(manager->GetActiveItemData(), candies);
    EXPECT_TRUE(manager->IsPouringRequested());

    // The end of another mini-game must not release the request, so the tap after it is ignored as
    // the earlier one was.
    GameplayEvents::MiniGameCompleted().Raise(MinigameType::BRUSH);
    manager->SpawnPourerPouring(fruit);
    EXPECT_EQ(requested.size(), 1u) << "only the end of pouring frees the pourers";

    GameplayEvents::MiniGameCompleted().Raise(MinigameType::POURING);
    EXPECT_FALSE(manager->IsPouringRequested());
    manager->SpawnPourerPouring(fruit);
    EXPECT_EQ(requested, (std::vector<const ItemData*>{candies.get(), fruit.get()}));
    EXPECT_EQ(manager->GetActiveItemData(), fruit);

    GameplayEvents::LevelLoaded().Raise();
    EXPECT_FALSE(manager->IsPouringRequested()) << "a new level frees the pourers";
}

TEST_F(ItemManagerTest, WithoutPouringDataATapRequestsNothing) {
    manager->SetPouringMiniGame({});
    engine::ScopedLogCapture log;
    manager->SpawnPourerPouring(Kind("Candies"));
    EXPECT_TRUE(requested.empty());
    EXPECT_FALSE(manager->IsPouringRequested());
    EXPECT_EQ(manager->GetActiveItemData(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // The pouring data is still unset here, so this adds that a null kind is tolerated in that
    // state as well.
    manager->SpawnPourerPouring(nullptr);
    EXPECT_TRUE(requested.empty());
}

TEST_F(ItemManagerTest, TheTallyHoldsEachItemKindOfTheLevelOnce) {
    // Loaded before the LevelLoaded event is raised, because the tally takes its kinds from the
    // current level. The repeated "Candies" must not give a second entry.
    LoadLevel({"Candies", "Fruit", "Candies"});
    const ItemData* candies = Kind("Candies").get();
    const ItemData* fruit = Kind("Fruit").get();
    const ItemData* blocks = Kind("Blocks").get();
    GameplayEvents::LevelLoaded().Raise();
    EXPECT_TRUE(manager->Tallies(candies));
    EXPECT_TRUE(manager->Tallies(fruit));
    EXPECT_FALSE(manager->Tallies(blocks));
    EXPECT_EQ(manager->GetItemReleased(candies), 0);

    manager->UpdateItemDictionary(candies, 5);
    manager->UpdateItemDictionary(fruit, 4);
    // Returns arrive by direct call or by the event and count the same: 5 - 2 = 3 candies and 4 -
    // 3 = 1 fruit.
    manager->ReturnItems(candies, 2);
    ContainerManager::ItemsReturned().Raise(fruit, 3);
    manager->ReturnItems(blocks, 1);
    EXPECT_EQ(manager->GetItemReleased(candies), 3);
    EXPECT_EQ(manager->GetItemReleased(fruit), 1);
    EXPECT_FALSE(manager->Tallies(blocks)) << "returns of other kinds are ignored";

    GameplayEvents::LevelLoaded().Raise();
    EXPECT_EQ(manager->GetItemReleased(candies), 3) << "a kind already counted keeps its count";

    manager->Reset();
    // Both checks are needed, since a kind that is not tallied also reports 0 released.
    EXPECT_FALSE(manager->Tallies(candies));
    EXPECT_EQ(manager->GetItemReleased(candies), 0);
}

TEST_F(ItemManagerTest, ItServesTheGameFlowsItemHooksWhileItLives) {
    GameFlowParts& parts = GameManager::Parts();
    // The manager has installed these hooks in the game flow's shared parts by the time the
    // fixture is built.
    ASSERT_TRUE(parts.activeItemData);
    ASSERT_TRUE(parts.resetItems);
    EXPECT_EQ(parts.activeItemData(), nullptr);
    manager->SpawnPourerPouring(Kind("Blocks"));
    EXPECT_EQ(parts.activeItemData(), Kind("Blocks").get());

    GameObject::Create("Loose", table);
    manager->UpdateItemDictionary(Kind("Blocks").get(), 2);
    parts.resetItems();
    Frames(1);
    EXPECT_EQ(table->GetChildCount(), 0u);
    EXPECT_FALSE(manager->Tallies(Kind("Blocks").get()));

    // The hooks must be gone with the manager, or the game flow would call into a destroyed
    // object. The fixture's manager and table pointers are not to be used after this.
    engine::Destroy(manager->GetGameObject());
    Frames(1);
    EXPECT_FALSE(parts.activeItemData);
    EXPECT_FALSE(parts.resetItems);
}

}  // namespace
}  // namespace item_test
