/*
 * Checks what becomes of item pieces after they are released: they freeze inside a container, are
 * attached to it when pouring ends, stay loose on the table or go to the bin. The mini-games
 * themselves do not run; the tests raise their started and completed events and then step frames
 * of 0.02 s up to either side of a delay. Parents carry much of the meaning, since a reset removes
 * what hangs under the table and leaves pieces under a container or the bin to those owners.
 */
#include <algorithm>

#include "engine/math/VectorMath.h"
#include "game/items/ItemScene.h"

namespace item_test {
namespace {

class ItemContainerTest : public ItemScene {
protected:
    // A still, weightless candy piece at a world point, of mass 1 and without drag.
    Item* StillPiece(const std::string& name, const Vector3& at) {
        // Built by hand and not through Item::SpawnFrom(), so there is no scatter, launch speed or
        // delayed collider. Without gravity the piece keeps the height a test gives it.
        GameObject* object = GameObject::Create(name, table);
        object->SetLayer(Layers::ITEM_INDEX);
        object->GetTransform()->SetPosition(at);
        object->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        auto* item = object->AddComponent<Item>();
        item->Config(Kind("Candies"));
        return item;
    }

    static bool Contains(const Container& container, const Item& item) {
        const auto& listed = container.ItemsInContainer();
        return std::find(listed.begin(), listed.end(), &item) != listed.end();
    }
};

struct FreezeCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    float height;        // world y of the piece
    bool duringPouring;  // a pouring mini-game runs when it enters
    float leavesAfter;   // seconds after entering; negative: stays
    bool frozen;
};

class ItemFreezeTest : public ItemContainerTest,
                       public ::testing::WithParamInterface<FreezeCase> {};

// The crate stands on the ground (y = 0) and is 2.6 high: pieces below 2.2 freeze.
TEST_P(ItemFreezeTest, APieceFreezesTwoSecondsAfterEnteringOnlyWhenStillInsideAndLow) {
    const FreezeCase& c = GetParam();
    // The crate stands 20 units away from the piece, so its own colliders never meet it. Entering
    // and leaving happen only through the InContainer() calls below, and the piece's height alone
    // decides whether it is low enough.
    Container* crate = BringIn("Crate1x1", {20.0f, 0.0f, 0.0f});
    Item* piece = StillPiece("Piece", {0.0f, c.height, 0.0f});
    if (c.duringPouring) {
        GameplayEvents::MiniGameStarted().Raise(MinigameType::POURING);
    }
    piece->InContainer(crate);
    if (c.leavesAfter >= 0.0f) {
        // Both branches run 95 frames in all. For 1.5 s that is 75 frames inside and 20 after
        // leaving; the 10 frames further down then pass the 2 s mark, at 2.1 s.
        Frames(static_cast<int>(c.leavesAfter / 0.02f));
        piece->InContainer(nullptr);
        Frames(95 - static_cast<int>(c.leavesAfter / 0.02f));
    } else {
        Frames(95);  // 1.9 s
    }
    EXPECT_FALSE(piece->IsFrozen()) << "not before the delay";
    Frames(10);
    EXPECT_EQ(piece->IsFrozen(), c.frozen);
    if (c.frozen) {
        const Vector3 at = piece->GetTransform()->GetPosition();
        // A free body of mass 1 would gain 50 units/s from this and travel about 5 units in the 5
        // frames.
        piece->GetRigidbody()->AddForce({0.0f, 50.0f, 0.0f}, engine::ForceMode::Impulse);
        Frames(5);
        EXPECT_LT(engine::Distance(piece->GetTransform()->GetPosition(), at), 1e-4f)
            << "a frozen piece does not move";
    }
}

// The piece at 2.4 is inside the 2.6 high crate but above the freeze line at 2.2, which tells the
// height rule apart from being inside.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemFreezeTest,
    ::testing::Values(FreezeCase{"InsideAndLow", 1.0f, true, -1.0f, true},
                      FreezeCase{"AboveTheFreezeLine", 2.4f, true, -1.0f, false},
                      FreezeCase{"LeftBeforeTheDelay", 1.0f, true, 1.5f, false},
                      FreezeCase{"EnteredOutsidePouring", 1.0f, false, -1.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemContainerTest, PouredPiecesInsideAreAttachedToTheContainerAndStraysStayLoose) {
    Container* crate = BringIn("Crate1x1", {0.0f, 0.0f, 0.0f});
    GameplayEvents::MiniGameStarted().Raise(MinigameType::POURING);
    const std::vector<engine::Ref<Item>> poured =
        Pour(Kind("Fruit"), *Spout({0.2f, 4.5f, 0.0f}), 8);
    // The spout at x = 6 is well to the side of the crate at 0, so these two land on the floor.
    const std::vector<engine::Ref<Item>> strays =
        Pour(Kind("Blocks"), *Spout({6.0f, 3.0f, 0.0f}), 2);
    Frames(150);  // 3 s: everything has landed, the pieces inside have frozen

    for (const engine::Ref<Item>& piece : poured) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->ContainerIn(), crate);
        EXPECT_TRUE(piece->IsFrozen());
        EXPECT_EQ(piece->GetTransform()->GetParent(), table) << "attached only when pouring ends";
    }
    for (const engine::Ref<Item>& piece : strays) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->ContainerIn(), nullptr);
        EXPECT_FALSE(piece->IsFrozen());
    }

    GameplayEvents::MiniGameCompleted().Raise(MinigameType::POURING);
    // 45 frames are 0.9 s, and the 10 that follow make 1.1 s, so the two checks lie on either side
    // of the delay.
    Frames(45);
    for (const engine::Ref<Item>& piece : poured) {
        EXPECT_FALSE(piece->IsParented()) << "the check waits 1 s";
    }
    Frames(10);
    EXPECT_EQ(crate->ItemsInContainer().size(), poured.size());
    for (const engine::Ref<Item>& piece : poured) {
        EXPECT_TRUE(piece->IsParented());
        EXPECT_EQ(piece->GetTransform()->GetParent(), crate->GetTransform());
        EXPECT_TRUE(piece->GetRigidbody()->IsKinematic());
        EXPECT_FALSE(piece->GetRigidbody()->GetUseGravity());
        EXPECT_TRUE(Contains(*crate, *piece));
    }
    for (const engine::Ref<Item>& piece : strays) {
        EXPECT_FALSE(piece->IsParented());
        EXPECT_EQ(piece->GetTransform()->GetParent(), table);
    }

    GameObject* bin = GameObject::Create("BinSucker");
    // Moving to the bin changes the parent at once. The piece is then no longer a child of the
    // table, which is why the reset below spares it but not strays[1].
    strays[0]->MoveToBin(bin->GetTransform());
    EXPECT_TRUE(strays[0]->IsInBin());
    EXPECT_EQ(strays[0]->GetTransform()->GetParent(), bin->GetTransform());

    manager->Reset();
    Frames(1);
    EXPECT_TRUE(strays[0]) << "a piece in the bin goes with the bin";
    EXPECT_FALSE(strays[1]) << "a loose piece goes at the reset";
    EXPECT_TRUE(std::all_of(poured.begin(), poured.end(), [](const auto& p) { return p.IsSet(); }))
        << "pieces in a container go with the container";
}

TEST_F(ItemContainerTest, APieceStillFallingWhenPouringEndsEndsUpLooseOnTheTable) {
    GameplayEvents::MiniGameStarted().Raise(MinigameType::POURING);
    // Another parent than the table, so that finding the piece under the table later proves that
    // the check after pouring moved it there. The world position is kept in the move.
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    Item* piece = StillPiece("Falling", {3.0f, 20.0f, 0.0f});
    piece->GetTransform()->SetParent(elsewhere->GetTransform(), true);
    piece->GetRigidbody()->SetUseGravity(true);
    GameplayEvents::MiniGameCompleted().Raise(MinigameType::POURING);
    Frames(55);
    EXPECT_EQ(piece->GetTransform()->GetParent(), table);
    EXPECT_FALSE(piece->IsParented());
}

struct BinCase {
    float speed;
    float multiplier;  // of the velocity in the push
};

class ItemBinTest : public ItemContainerTest, public ::testing::WithParamInterface<BinCase> {};

TEST_P(ItemBinTest, APieceSweptIntoTheBinIsPushedDownAndAlongItsMotionOnce) {
    const BinCase& c = GetParam();
    Item* piece = StillPiece("Swept", {0.0f, 5.0f, 0.0f});
    Frames(1);
    piece->GetRigidbody()->SetVelocity({c.speed, 0.0f, 0.0f});
    GameObject* bin = GameObject::Create("BinSucker");
    piece->MoveToBin(bin->GetTransform());
    // The second call must add nothing. A second push would double the change: at speed 20, x
    // would reach 21.2 and y would be -0.04.
    piece->MoveToBin(bin->GetTransform());
    Frames(1);  // one physics step of 0.02 s on a body of 1 kg
    const Vector3 velocity = piece->GetRigidbody()->GetVelocity();
    // The push acts for one step on 1 kg. At speed 20 with multiplier 1.5 that is 20 + 1.5 * 20 *
    // 0.02 = 20.6, and a downward force of 1 gives -0.02 in y.
    EXPECT_NEAR(velocity.x, c.speed + c.multiplier * c.speed * 0.02f, 1e-3f);
    EXPECT_NEAR(velocity.y, -0.02f, 1e-4f);
    EXPECT_EQ(piece->GetTransform()->GetParent(), bin->GetTransform());
}

// The multiplier rises from 1 at rest to 2 at speed 40 and stays there, as Item::MapRange(speed,
// 0, 40, 1, 2) would give it. Speed 60 covers the clamped end.
INSTANTIATE_TEST_SUITE_P(Speeds, ItemBinTest,
                         ::testing::Values(BinCase{0.0f, 1.0f}, BinCase{20.0f, 1.5f},
                                           BinCase{40.0f, 2.0f}, BinCase{60.0f, 2.0f}));

TEST_F(ItemContainerTest, WhenTheCleanUpEndsPiecesInTheBinStopMoving) {
    Item* binned = StillPiece("Binned", {0.0f, 5.0f, 0.0f});
    Item* loose = StillPiece("Loose", {2.0f, 5.0f, 0.0f});
    binned->MoveToBin(GameObject::Create("BinSucker")->GetTransform());
    // Takes effect during the raise, so no frame is run before the checks. The loose piece shows
    // that pieces outside the bin are left alone.
    GameplayEvents::MiniGameCompleted().Raise(MinigameType::BRUSH);
    EXPECT_TRUE(binned->GetRigidbody()->IsKinematic());
    EXPECT_FALSE(binned->GetRigidbody()->GetUseGravity());
    EXPECT_FALSE(loose->GetRigidbody()->IsKinematic());
}

TEST(ItemMapRangeTest, ClampsThenMapsLinearly) {
    EXPECT_FLOAT_EQ(Item::MapRange(-5.0f, 0.0f, 40.0f, 1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Item::MapRange(10.0f, 0.0f, 40.0f, 1.0f, 2.0f), 1.25f);
    EXPECT_FLOAT_EQ(Item::MapRange(90.0f, 0.0f, 40.0f, 1.0f, 2.0f), 2.0f);
    // The output range may run downwards: 3 is halfway from 2 to 4, so the result is halfway from
    // 10 to 0.
    EXPECT_FLOAT_EQ(Item::MapRange(3.0f, 2.0f, 4.0f, 10.0f, 0.0f), 5.0f);
}

}  // namespace
}  // namespace item_test
