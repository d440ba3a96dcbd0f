/*
 * Checks the shipped item content against what the game code needs from it: layers, components and
 * solid colliders on pieces and pourers, and a carousel row that rests above its hidden height.
 * The kinds are found by listing the config folder, so a new kind is tested without a change here.
 */
#include <filesystem>

#include "engine/physics/Collider.h"
#include "game/carousel/ItemScroll.h"
#include "game/carousel/PourerHighlighter.h"
#include "game/carousel/UiPourer.h"
#include "game/items/ItemScene.h"

namespace item_test {
namespace {

// The shipped item kinds, their pieces and carousel pourers, and the pourer carousel.
class ItemContentTest : public ItemScene {
protected:
    static std::vector<std::string> ShippedKinds() {
        std::vector<std::string> kinds;
        // Lists the game's own resource folder, while Kind() loads by the same names from the copy
        // that the fixture made of it.
        const auto folder = engine::LocateResourceRoot() / "Configs/Items";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            // Cuts a fixed length off the end, so "Fruit.asset.json" gives "Fruit". The folder
            // must hold nothing but such files.
            kinds.push_back(file.substr(0, file.size() - std::string(".asset.json").size()));
        }
        // Directory order is unspecified; sorting keeps the order of the checks the same on each
        // platform.
        std::sort(kinds.begin(), kinds.end());
        return kinds;
    }

    // Every object of the tree is on `layer`.
    static void ExpectLayer(const GameObject& root, int layer) {
        // A non-fatal check, so one run names each object of the tree that is on a wrong layer.
        EXPECT_EQ(root.GetLayer(), layer) << root.GetName();
        const engine::Transform* transform = root.GetTransform();
        for (std::size_t i = 0; i < transform->GetChildCount(); ++i) {
            ExpectLayer(*transform->GetChild(i)->GetGameObject(), layer);
        }
    }
};

TEST_F(ItemContentTest, EveryKindHasPiecesOnTheItemLayerAndAPourerOnThePourerLayer) {
    const std::vector<std::string> kinds = ShippedKinds();
    // Without a lower bound an empty folder would let the loop below pass without checking
    // anything.
    ASSERT_GE(kinds.size(), 3u);
    for (const std::string& name : kinds) {
        SCOPED_TRACE(name);
        const std::shared_ptr<ItemData> kind = Kind(name);
        ASSERT_NE(kind, nullptr);
        EXPECT_FALSE(kind->itemName.empty());
        EXPECT_GT(kind->mass, 0.0f);
        ASSERT_FALSE(kind->itemPrefab.empty());
        for (const auto& piece : kind->itemPrefab) {
            SCOPED_TRACE(piece.GetPath());
            const GameObject* prototype = piece.Get();
            ASSERT_NE(prototype, nullptr);
            ExpectLayer(*prototype, Layers::ITEM_INDEX);
            EXPECT_NE(prototype->GetComponent<Item>(), nullptr);
            EXPECT_NE(prototype->GetComponent<engine::Rigidbody>(), nullptr);
            const auto* collider = prototype->GetComponent<engine::Collider>();
            ASSERT_NE(collider, nullptr);
            // A trigger reports overlaps but does not collide, so such a piece would fall through
            // the floor.
            EXPECT_FALSE(collider->IsTrigger());
        }
        const GameObject* pourer = kind->uiPourerPrefab.Get();
        ASSERT_NE(pourer, nullptr);
        ExpectLayer(*pourer, Layers::POURER_INDEX);
        EXPECT_NE(pourer->GetComponent<UiPourer>(), nullptr);
        EXPECT_NE(pourer->GetComponent<PourerHighlighter>(), nullptr);
        const auto* button = pourer->GetComponentInChildren<engine::Collider>(true);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->IsTrigger());
    }
}

TEST_F(ItemContentTest, TheCarouselHasItsRowOnThePourerLayerShownAboveItsHiddenHeight) {
    GameObject* carousel = engine::Resources::Instantiate("Prefabs/Pourers/PourerCarousel");
    ASSERT_NE(carousel, nullptr);
    const auto* scroll = carousel->GetComponent<ItemScroll>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->GetScrollRect(), nullptr);
    // The shown height is the position authored in the prefab, so moving the row there changes
    // where it appears. It has to stay above the off-screen height or the row would have nowhere
    // to rise from.
    EXPECT_FLOAT_EQ(scroll->ShownY(), scroll->GetScrollRect()->GetPosition().y);
    EXPECT_GT(scroll->ShownY(), ItemScroll::OFFSCREEN_Y_POS);
    EXPECT_EQ(scroll->GetScrollRect()->GetGameObject()->GetLayer(), Layers::POURER_INDEX);
}

}  // namespace
}  // namespace item_test
