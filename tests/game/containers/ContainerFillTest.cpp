/*
 * Checks how a container knows how full it is, what happens to pieces at its mouth, and how its
 * lid travels. Pieces are placed straight into the stacked trigger zones, a few frames let physics
 * report the contacts, and the container's rating is read as filled zones over all zones. Other
 * tests drop pieces into the gate at the mouth, where the outcome depends on whether pouring has
 * begun. The lid tests run the flight by frame count and compare its end with the stored pose.
 */
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "game/containers/ContainerScene.h"
#include "game/items/ItemData.h"

namespace container_test {
namespace {

// The box reaches one unit from here on each side. Its zones cover y from -0.95 to -0.05 and from
// 0.05 to 0.95, so a ball of radius 0.2 at either centre touches one zone. In the upper zone its
// top is at 0.7, below the gate that starts at 0.8, so the gate leaves it alone.
constexpr Vector3 kBoxAt{0.0f, 0.0f, -4.0f};
// The centres of the lower and upper fill zones.
constexpr Vector3 kLowerZone{0.0f, -0.5f, -4.0f};
constexpr Vector3 kUpperZone{0.0f, 0.5f, -4.0f};

class ContainerFillTest : public ContainerScene {
protected:
    ContainerFillTest() { box = MakeContainer("Box", Kind(1, 1), kBoxAt, 2); }

    // Looks the zone up by path, so it depends on the names "Box" and "Fill 0", "Fill 1" given
    // when the container is built.
    ContainerFillTrigger& Zone(int index) {
        return *GameObject::Find("Box/Fill " + std::to_string(index))
                    ->GetComponent<ContainerFillTrigger>();
    }

    Container* box = nullptr;
};

TEST_F(ContainerFillTest, AZoneCountsAPieceOnceAndIsFilledWhileAPieceIsInside) {
    TestPiece* piece = MakePiece("Piece", kLowerZone);
    // A child collider that belongs to the same piece. At x = 0.4 with radius 0.2 it still lies
    // inside the lower zone, so the zone meets two colliders but one piece.
    GameObject* second = GameObject::Create("SecondCollider", piece->GetTransform());
    second->SetLayer(Layers::ITEM_INDEX);
    second->GetTransform()->SetLocalPosition({0.4f, 0.0f, 0.0f});
    second->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    Frames(3);

    EXPECT_EQ(Zone(0).ItemCount(), 1) << "two colliders of one piece count once";
    EXPECT_EQ(box->GetCollidersFilled(), 1);
    EXPECT_EQ(box->GetTotalColliders(), 2);
    EXPECT_FLOAT_EQ(box->GetPercentageFilled(), 0.5f);

    MakePiece("Other", kUpperZone);
    Frames(3);
    EXPECT_EQ(box->GetCollidersFilled(), 2);
    EXPECT_FLOAT_EQ(box->GetPercentageFilled(), 1.0f);

    // Moved in depth with the height kept, so it leaves the box without passing through the upper
    // zone.
    piece->GetTransform()->SetPosition({0.0f, -0.5f, 10.0f});
    Frames(3);
    EXPECT_EQ(Zone(0).ItemCount(), 0) << "a piece that left is no longer listed";
    EXPECT_EQ(box->GetCollidersFilled(), 1);
}

TEST_F(ContainerFillTest, OnlyAPieceAtRestFillsItsZone) {
    TestPiece* lower = MakePiece("Lower", kLowerZone);
    TestPiece* upper = MakePiece("Upper", kUpperZone);
    // The zone still lists a moving piece; being listed and being filled are separate answers.
    upper->atRest = false;
    Frames(3);
    EXPECT_EQ(Zone(1).ItemCount(), 1);
    EXPECT_FALSE(Zone(1).IsFilled()) << "a piece still moving passes through or bounces out";
    EXPECT_EQ(box->GetCollidersFilled(), 1);
    EXPECT_FLOAT_EQ(box->GetPercentageFilled(), 0.5f) << "shown full and rated full agree";

    // No frame runs from here to the end, so the rating must ask each piece for its state at the
    // moment of the call and must not keep an old answer.
    lower->atRest = false;
    EXPECT_EQ(box->GetCollidersFilled(), 0);
    upper->atRest = true;
    lower->atRest = true;
    EXPECT_FLOAT_EQ(box->GetPercentageFilled(), 1.0f);
}

TEST_F(ContainerFillTest, PiecesThatAreDestroyedOrSwitchedOffEmptyTheirZones) {
    TestPiece* lower = MakePiece("Lower", kLowerZone);
    TestPiece* upper = MakePiece("Upper", kUpperZone);
    Frames(3);
    ASSERT_EQ(box->GetCollidersFilled(), 2);

    // Checked without running a frame: a zone cannot wait for physics to report that a
    // switched-off piece left.
    upper->GetGameObject()->SetActive(false);
    EXPECT_EQ(box->GetCollidersFilled(), 1);
    upper->GetGameObject()->SetActive(true);
    // Coming back is different from leaving, as physics has to detect the contact again before the
    // zone lists the piece.
    Frames(3);
    ASSERT_EQ(box->GetCollidersFilled(), 2);

    engine::DestroyImmediate(lower->GetGameObject());
    EXPECT_EQ(box->GetCollidersFilled(), 1);
    // Destroy takes effect with the frame that follows, whereas DestroyImmediate above is checked
    // at once.
    engine::Destroy(upper->GetGameObject());
    Frames(1);
    EXPECT_EQ(box->GetCollidersFilled(), 0);
    EXPECT_FLOAT_EQ(box->GetPercentageFilled(), 0.0f);
}

TEST_F(ContainerFillTest, ClearingDestroysTheListedPiecesCountsThemByKindAndEmptiesTheRating) {
    // Pieces keep a raw pointer to their kind, so these shared pointers must live as long as the
    // pieces do.
    const std::shared_ptr<ItemData> cups = engine::Resources::Load<ItemData>("Configs/Items/Cups");
    const std::shared_ptr<ItemData> plates =
        engine::Resources::Load<ItemData>("Configs/Items/Plates");
    std::vector<TestPiece*> pieces{MakePiece("Cup 1", kLowerZone, cups.get()),
                                   MakePiece("Plate", kUpperZone, plates.get()),
                                   MakePiece("Cup 2", kLowerZone, cups.get())};
    for (TestPiece* piece : pieces) {
        box->AddItemToContainer(*piece);
    }
    // Adding a piece twice must not list it twice: the size below stays 3 and the cups are counted
    // as 2.
    box->AddItemToContainer(*pieces[0]);
    Frames(3);
    ASSERT_EQ(box->ItemsInContainer().size(), 3u);
    ASSERT_EQ(box->GetCollidersFilled(), 2);

    // The tally has one entry per kind, in the order the kinds were first added: cups, then
    // plates.
    const std::vector<Container::ItemCount> tally = box->Clear();
    ASSERT_EQ(tally.size(), 2u);
    EXPECT_EQ(tally[0].itemData, cups.get());
    EXPECT_EQ(tally[0].count, 2);
    EXPECT_EQ(tally[1].itemData, plates.get());
    EXPECT_EQ(tally[1].count, 1);
    EXPECT_TRUE(box->ItemsInContainer().empty());
    Frames(1);
    EXPECT_EQ(box->GetCollidersFilled(), 0) << "an emptied container rates as empty";
    EXPECT_EQ(GameObject::Find("Cup 1"), nullptr);
}

TEST_F(ContainerFillTest, ThePiecesThatFallInBeforeAnyPouringAreDestroyed) {
    // Height 0.9 is the centre of the gate, so the piece meets the gate trigger at once.
    TestPiece* piece = MakePiece("Stray", {0.0f, 0.9f, -4.0f});
    const engine::Ref<GameObject> object = piece->GetGameObject();
    Frames(3);
    EXPECT_FALSE(object);
}

TEST_F(ContainerFillTest, AfterPouringThePiecesAreToldWhichContainerTheyAreIn) {
    // Pouring must have started before the piece exists; otherwise the gate destroys it, as in the
    // test above.
    GameplayEvents::MiniGameStarted().Raise(MinigameType::POURING);
    TestPiece* piece = MakePiece("Poured", {0.0f, 0.9f, -4.0f});
    Frames(3);
    ASSERT_EQ(piece->told.size(), 1u);
    EXPECT_EQ(piece->told[0].Get(), box);

    piece->GetTransform()->SetPosition({0.0f, 0.9f, 10.0f});
    Frames(3);
    // Leaving the gate is a second message, carrying null to say that the piece is in no
    // container.
    ASSERT_EQ(piece->told.size(), 2u);
    EXPECT_EQ(piece->told[1].Get(), nullptr);
}

TEST_F(ContainerFillTest, TheLidFliesOffToItsRestAndBackToItsPlace) {
    GameObject* rest = GameObject::Create("LidCounter");
    rest->GetTransform()->SetPosition({-8.0f, 0.5f, -6.0f});
    rest->GetTransform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine::Transform* lid = box->GetLid()->GetTransform();
    const Vector3 lidPlace = lid->GetLocalPosition();
    const engine::Quaternion lidTurn = lid->GetRotation();
    const float lidStartHeight = lid->GetPosition().y;

    box->TakeOffLid(*rest->GetTransform());
    Frames(15);  // 0.3 s: halfway along the arc
    EXPECT_GT(lid->GetPosition().y, lidStartHeight + 2.0f);
    // 40 frames in all make 0.8 s, past the end of the 0.6 s flight.
    Frames(25);
    EXPECT_LT(engine::Distance(lid->GetPosition(), rest->GetTransform()->GetPosition()), 1e-4f);
    EXPECT_LT(engine::Angle(lid->GetRotation(), rest->GetTransform()->GetRotation()), 0.1f);
    EXPECT_EQ(box->GetTransform()->GetPosition(), kBoxAt) << "the punch ends where it began";
    EXPECT_EQ(box->GetTransform()->GetLocalScale(), engine::vec3::one);

    box->PutBackLid();
    // One second covers the 0.95 s of flight and punch, so position and scale must be back at
    // their exact starting values.
    Frames(50);  // 0.6 s of flight and 0.35 s of punch
    EXPECT_LT(engine::Distance(lid->GetLocalPosition(), lidPlace), 1e-4f);
    EXPECT_LT(engine::Angle(lid->GetRotation(), lidTurn), 0.1f);
    EXPECT_EQ(box->GetTransform()->GetPosition(), kBoxAt);
    EXPECT_EQ(box->GetTransform()->GetLocalScale(), engine::vec3::one);
}

TEST_F(ContainerFillTest, TheLidFollowsTheTuningCurve) {
    auto config = std::make_shared<ConfigParams>();
    // The scene's default config has empty curves, so this one must be installed before the lid
    // takes off. Holding at 0.5 keeps the flight at its midpoint however long it runs.
    config->lidFlipOffCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    ConfigParams::SetInstance(config);
    GameObject* rest = GameObject::Create("LidCounter");
    rest->GetTransform()->SetPosition({-8.0f, 0.5f, -6.0f});
    engine::Transform* lid = box->GetLid()->GetTransform();
    const float lidStartHeight = lid->GetPosition().y;

    box->TakeOffLid(*rest->GetTransform());
    Frames(40);
    // Over the ground the lid's start and its rest are about 8.2 apart, so the halfway point is
    // about 4.1 from the rest and a limit of 3 leaves some room.
    EXPECT_GT(engine::Distance(lid->GetPosition(), rest->GetTransform()->GetPosition()), 3.0f)
        << "a curve that holds at one half stops the lid at the top of its arc";
    EXPECT_GT(lid->GetPosition().y, lidStartHeight + 3.0f);
}

}  // namespace
}  // namespace container_test
