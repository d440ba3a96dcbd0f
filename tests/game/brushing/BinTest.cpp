/*
 * Drives the brushing bin through its whole course: hidden, slid in and shaken, taking items, then
 * sliding out and emptying. The tests raise the mini-game events the bin listens to, let simulated
 * time pass, and move bodies in and out of the sucker's trigger to see what it takes. A body
 * counts only if it enters after the sucker has come on, so tests that want an item taken call
 * Open first. The base scene supplies the clock, the physics and the loose pieces.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/Objects.h"
#include "game/brushing/Bin.h"
#include "game/brushing/BrushingScene.h"
#include "game/events/GameplayEvents.h"

namespace {

using brushing_test::GameObject;
using brushing_test::Vector3;

// The shipped bin at the origin: its visual waits 6 units in front (towards -z) and slides in to
// the origin, where its sucker's trigger holds kInside.
class BinTest : public brushing_test::BrushingScene {
protected:
    static constexpr Vector3 kInside{0.0f, 0.5f, 0.0f};
    // Lies at positive z, on the far side from the hidden place at -6, so a body parked here is
    // not in the way of the sliding visual.
    static constexpr Vector3 kOutside{0.0f, 0.5f, 4.0f};

    // The sucker is taken from the bin itself and the visual by its path in the prefab. One frame
    // then runs, so the new object has started before a test looks at it.
    BinTest() {
        GameObject* object = engine::Resources::Instantiate("Prefabs/Brushing/Bin");
        bin = object->GetComponent<Bin>();
        sucker = bin->GetBinSucker();
        visual = GameObject::Find("Bin/Visual")->GetTransform();
        Frames(1);
    }

    static void Started(MinigameType type) { GameplayEvents::MiniGameStarted().Raise(type); }
    static void Completed(MinigameType type) { GameplayEvents::MiniGameCompleted().Raise(type); }
    // Slid in and shaken.
    void Open() {
        Started(MinigameType::BRUSH);
        // The extra 0.1 s is five frames of 0.02 s, enough that rounding to whole frames cannot
        // leave the shake unfinished.
        RunSeconds(Bin::BIN_TRANSITION_TIME + Bin::BIN_SHAKE_TIME + 0.1);
    }
    // Moves a body into place and lets the physics step see it.
    void MoveTo(GameObject& object, const Vector3& at) {
        object.GetTransform()->SetPosition(at);
        Frames(2);
    }

    Bin* bin = nullptr;
    BinSucker* sucker = nullptr;
    engine::Transform* visual = nullptr;
};

TEST_F(BinTest, TheSuckerComesOnOnlyOnceTheBinHasSlidInForTheBrushingMinigame) {
    ASSERT_NE(sucker, nullptr);
    EXPECT_FALSE(sucker->GetEnableBinSucker());
    EXPECT_NEAR(visual->GetPosition().z, -6.0f, 1e-4f) << "it waits at its hidden place";

    // Both events are raised for each other type, so neither a foreign start nor a foreign
    // completion may move the bin.
    for (const MinigameType other : {MinigameType::POURING, MinigameType::SELECT_CONTAINER}) {
        Started(other);
        Completed(other);
    }
    RunSeconds(1.0);
    EXPECT_FALSE(sucker->GetEnableBinSucker()) << "other mini-games leave the bin alone";
    EXPECT_NEAR(visual->GetPosition().z, -6.0f, 1e-4f);

    Started(MinigameType::BRUSH);
    // The two waits add up to 1.1 transition times: the first check falls in mid-slide, the second
    // just after it. The sucker is thus expected on before the shake has run.
    RunSeconds(Bin::BIN_TRANSITION_TIME * 0.6);
    EXPECT_FALSE(sucker->GetEnableBinSucker()) << "still sliding in";
    RunSeconds(Bin::BIN_TRANSITION_TIME * 0.5);
    EXPECT_TRUE(sucker->GetEnableBinSucker());
    RunSeconds(Bin::BIN_SHAKE_TIME);
    EXPECT_NEAR(visual->GetPosition().z, 0.0f, 1e-4f);
    // A quaternion and its negative are the same turn, so the absolute dot product with the
    // identity (w first) is 1 exactly when no rotation is left.
    EXPECT_NEAR(
        std::abs(glm::dot(visual->GetRotation(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f,
        1e-4f)
        << "the shake ends where it began";
}

TEST_F(BinTest, TheSuckerTakesEachItemOnceAndOnlyWhileOn) {
    Item* early = Piece(kInside, "Early");
    Frames(2);
    EXPECT_FALSE(early->IsInBin()) << "the sucker was off when it entered";
    EXPECT_EQ(early->GetTransform()->GetParent(), nullptr);
    // Taken out again so that its next move inside is a new entry, made while the sucker is on.
    MoveTo(*early->GetGameObject(), kOutside);

    Open();
    GameObject* plain = GameObject::Create("No item");
    plain->AddComponent<engine::BoxCollider>();
    plain->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    MoveTo(*plain, kInside);
    EXPECT_EQ(plain->GetTransform()->GetParent(), nullptr) << "a collider without an Item";
    EXPECT_TRUE(sucker->GetDisposedItems().empty());

    // An item whose collider is on a child is found through its parents.
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition(kOutside);
    holder->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    Item* nested = holder->AddComponent<Item>();
    GameObject* shape = GameObject::Create("Shape");
    shape->GetTransform()->SetParent(holder->GetTransform(), false);
    shape->AddComponent<engine::BoxCollider>();
    Frames(1);

    // The first pass puts both items in the bin; the second has them enter again, which must not
    // list them twice.
    for (int pass = 0; pass < 2; ++pass) {
        MoveTo(*early->GetGameObject(), kInside);
        MoveTo(*early->GetGameObject(), kOutside);
        MoveTo(*holder, kInside);
        MoveTo(*holder, kOutside);
    }
    EXPECT_TRUE(early->IsInBin());
    // A taken item hangs under the visual, so it travels along when the bin slides out.
    EXPECT_EQ(early->GetTransform()->GetParent(), visual);
    EXPECT_TRUE(nested->IsInBin());
    // The list keeps the order of entry, and early goes in before nested.
    EXPECT_EQ(sucker->GetDisposedItems(), (std::vector<Item*>{early, nested}))
        << "two entries each, listed once";
}

TEST_F(BinTest, WhenTheBrushingMinigameCompletesTheBinSlidesOutAndEmptiesItself) {
    Open();
    Item* swept = Piece(kInside, "Swept");
    Frames(2);
    ASSERT_TRUE(swept->IsInBin());
    // The raw pointer says nothing about whether the item still exists; the Ref turns false once
    // it is destroyed, which the last checks rely on.
    const engine::Ref<Item> kept(swept);

    Completed(MinigameType::POURING);
    Frames(2);
    EXPECT_TRUE(sucker->GetEnableBinSucker());

    Completed(MinigameType::BRUSH);
    Frames(1);
    EXPECT_FALSE(sucker->GetEnableBinSucker());
    // Looked at one frame after the completion, while the bin is still sliding and the item still
    // exists.
    EXPECT_TRUE(swept->GetRigidbody()->IsKinematic()) << "pieces in the bin go with it";
    RunSeconds(Bin::BIN_TRANSITION_TIME + 0.1);
    EXPECT_NEAR(visual->GetPosition().z, -6.0f, 1e-4f);
    EXPECT_FALSE(kept) << "what the bin swallowed is gone";
    EXPECT_TRUE(sucker->GetDisposedItems().empty());
}

}  // namespace
