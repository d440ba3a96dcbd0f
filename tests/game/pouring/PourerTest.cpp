/*
 * Drives a pouring box with a scripted pointer and checks its slide-in, tilt, release rhythm,
 * haptic pulses and lid. The pointer tests make a box, press, drag and then read its state or the
 * pieces gathered under the table. Order matters: a press made before the box has arrived is
 * ignored until it is released. Input reaches the box in a physics step, so a frame without a step
 * leaves its touch state as it was. The blend shape fixture stands apart, with its own prefab and
 * neither table nor pointer.
 */
#include "game/pouring/Pourer.h"

#include <gmock/gmock.h>

#include "core/ui/AnimatorHelper.h"
#include "engine/math/VectorMath.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/pouring/PourerScene.h"
#include "support/TempFolder.h"

namespace {

using engine::Vector3;
using pouring_test::PourerScene;
using QvCore::Services::HapticType;

class PourerTest : public PourerScene {
protected:
    // The physics step counts at which the box released pieces while the finger stayed down for
    // `seconds`, frame by frame.
    std::vector<std::uint64_t> ReleaseSteps(const Pourer& box, double seconds) {
        std::vector<std::uint64_t> steps;
        // Starting from the current count leaves out pieces released before the call.
        int released = box.GetItemIndex();
        // The cast drops a fraction of a frame, unlike RunSeconds, which rounds to the nearest
        // one.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrameSeconds); ++frame) {
            Frames(1);
            // Pieces that come out together are entered once each with the same step count, so the
            // gap between them is 0.
            for (; released < box.GetItemIndex(); ++released) {
                steps.push_back(GetEngine().GetTime().fixedStepCount);
            }
        }
        return steps;
    }
    // Differences between neighbours, one fewer than the steps: {10, 15, 20} gives {5, 5}. Fewer
    // than two steps give an empty result.
    static std::vector<std::uint64_t> Gaps(const std::vector<std::uint64_t>& steps) {
        std::vector<std::uint64_t> gaps;
        for (std::size_t i = 1; i < steps.size(); ++i) {
            gaps.push_back(steps[i] - steps[i - 1]);
        }
        return gaps;
    }
};

TEST_F(PourerTest, SlidesInFromTheRightToItsPointAndOpensItsLid) {
    Pourer* box = MakeBox(Kind());
    EXPECT_TRUE(box->IsMoving());
    // No frame has run yet, so this is the position set by the initialization itself.
    EXPECT_FLOAT_EQ(box->GetTransform()->GetPosition().x, kTarget.x + Pourer::MOVE_AMOUNT);
    EXPECT_FLOAT_EQ(box->GetCurrentZAngle(), Pourer::START_Z_ANGLE);

    RunSeconds(Pourer::MOVE_TIME / 2);
    EXPECT_TRUE(box->IsMoving());
    const float halfway = box->GetTransform()->GetPosition().x;
    // At half the time an eased-out slide has covered more than half the way, so less than half of
    // MOVE_AMOUNT is left.
    EXPECT_LT(halfway, kTarget.x + Pourer::MOVE_AMOUNT * 0.5f) << "eased out";
    EXPECT_GT(halfway, kTarget.x);

    // The extra 0.05 s, three frames, keeps the check clear of the exact end of the slide.
    RunSeconds(Pourer::MOVE_TIME / 2 + 0.05);
    EXPECT_FALSE(box->IsMoving());
    EXPECT_LT(engine::Distance(box->GetTransform()->GetPosition(), kTarget), 1e-4f);
    const auto* lid =
        box->GetTransform()->Find("Anchor")->GetGameObject()->GetComponent<AnimatorHelper>();
    EXPECT_EQ(lid->GetCurrentStateName(0), Pourer::ANIM_BOXLIDOPEN);
}

struct CadenceCase {
    float dragUnits;
    // Physics steps of 0.02 s between releases; 0: nothing pours.
    std::uint64_t gap;
};

class PourerCadenceTest : public PourerTest, public testing::WithParamInterface<CadenceCase> {};

// The finger held still after the drag: the pouring step sees min(1, 4 x drag + 0.02) and
// releases every releaseRate (0.1 s) divided by it, rounded up to whole steps.
TEST_P(PourerCadenceTest, ReleasesAtTheTiltOfTheDragEveryFrameOfWhichMayLackAStep) {
    Pourer* box = ArrivedBox();
    // Six frames of 1/60 s hold only five steps of 0.02 s. With the press placed in the empty
    // frame, the first step after it comes in the drag's frame.
    RunUntilBeforeAStepLessFrame();
    ASSERT_EQ(Press(), 0u) << "the press comes in a frame without a physics step";
    ASSERT_EQ(DragDown(GetParam().dragUnits), 1u);
    const std::vector<std::uint64_t> steps = ReleaseSteps(*box, 2.0);
    if (GetParam().gap == 0) {
        EXPECT_TRUE(steps.empty());
        EXPECT_FALSE(box->IsPouring());
        return;
    }
    EXPECT_TRUE(box->IsPouring());
    // Each also matches an empty list, so there must be at least two gaps for the next check to
    // mean something.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_THAT(Gaps(steps), testing::Each(GetParam().gap));
    // This kind gives one piece per release; equality also shows that none came out before the
    // recording began.
    EXPECT_EQ(Pieces(), steps.size());
}

// Drags of 0.25 and 0.6 are both cut to a tilt of 1: 0.1 s, 5 steps. A drag of 0.125 gives 0.52,
// so 0.192 s or 9.6 steps, rounded up to 10. A drag of 0.1 gives 0.42, so 0.238 s or 11.9 steps,
// rounded up to 12. A drag of 0.09 gives 0.38, which is too little to pour at all.
INSTANTIATE_TEST_SUITE_P(
    Drags, PourerCadenceTest,
    testing::Values(CadenceCase{0.25f, 5}, CadenceCase{0.6f, 5}, CadenceCase{0.125f, 10},
                    CadenceCase{0.1f, 12}, CadenceCase{0.09f, 0}),
    [](const testing::TestParamInfo<CadenceCase>& info) {
        // Adding 0.5 before the cast rounds: 0.125 becomes Drag125Thousandths. The names must be
        // unique and may not contain a dot.
        return "Drag" + std::to_string(static_cast<int>(info.param.dragUnits * 1000.0f + 0.5f)) +
               "Thousandths";
    });

TEST_F(PourerTest, APressAndAReleaseInFramesWithoutAPhysicsStepStillReachTheBox) {
    Pourer* box = ArrivedBox();
    RunUntilBeforeAStepLessFrame();
    ASSERT_EQ(Press(), 0u);
    EXPECT_FALSE(box->IsTouchDown()) << "no step has run since the press";
    Frames(1);
    EXPECT_TRUE(box->IsTouchDown());
    DragDown(0.25f);
    RunSeconds(0.5);
    EXPECT_TRUE(box->IsPouring());

    // The release goes into a step-less frame as the press did, so the pour goes on until the next
    // step.
    RunUntilBeforeAStepLessFrame();
    ASSERT_EQ(Release(), 0u);
    EXPECT_TRUE(box->IsPouring()) << "no step has run since the release";
    Frames(1);
    EXPECT_FALSE(box->IsTouchDown());
    EXPECT_FALSE(box->IsPouring());
}

TEST_F(PourerTest, ReleasingTheFingerStopsThePourAndItsPulsesAndTheBoxTiltsBack) {
    Pourer* box = ArrivedBox();
    Press();
    DragDown(0.25f);
    RunSeconds(1.6);
    EXPECT_EQ(haptics->Count(HapticType::LIGHT), 3) << "a light pulse every 0.5 s of pouring";
    Release();
    Frames(1);
    // Counted once the release has been handled, so any later growth would come from a pour that
    // did not stop.
    const std::size_t pieces = Pieces();
    const std::size_t pulses = haptics->triggered.size();
    EXPECT_FALSE(box->IsPouring());

    RunSeconds(0.2);
    // The tilt falls in a straight line from 1 by lerpBackSpeed per second; the margin covers the
    // frames around the release.
    EXPECT_NEAR(box->GetTiltValue(), 1.0f - 0.2f * config->pouring.lerpBackSpeed, 0.05f);
    RunSeconds(1.0);
    EXPECT_EQ(Pieces(), pieces);
    EXPECT_EQ(haptics->triggered.size(), pulses);
    EXPECT_FLOAT_EQ(box->GetTiltValue(), 0.0f);
    EXPECT_FLOAT_EQ(box->GetCurrentZAngle(), Pourer::START_Z_ANGLE);
}

TEST_F(PourerTest, APressThatBeganDuringTheSlideInIsIgnoredUntilItIsReleased) {
    Pourer* box = MakeBox(Kind());
    Frames(3);
    Press();
    DragDown(0.4f);
    RunSeconds(1.0);
    EXPECT_FALSE(box->IsMoving());
    EXPECT_FALSE(box->IsTouchDown());
    EXPECT_FLOAT_EQ(box->GetTiltValue(), 0.0f);
    EXPECT_EQ(Pieces(), 0u);

    // The old press has to end first: until then the box takes no notice of the finger, however
    // far it drags.
    Release();
    Press();
    DragDown(0.4f);
    RunSeconds(0.5);
    EXPECT_TRUE(box->IsPouring()) << "a new press tilts the box";
    EXPECT_GT(Pieces(), 0u);
}

TEST_F(PourerTest, TurnsBetweenItsStartAndItsFullTiltAngle) {
    Pourer* box = ArrivedBox();
    Press();
    DragDown(0.125f);
    Frames(1);
    // The drag of 0.125 gives a tilt of 4 x 0.125 = 0.5, so the angle is 30 + 45 = 75 degrees.
    EXPECT_NEAR(box->GetCurrentZAngle(), 30.0f + 0.5f * 90.0f, 0.01f);
    const engine::Transform* anchor = box->GetTransform()->Find("Anchor");
    EXPECT_NEAR(anchor->GetLocalEulerAngles().z, box->GetCurrentZAngle(), 0.01f);
    EXPECT_FALSE(box->CanShake()) << "0.5 is not above the shaking tilt";
    // 4 x 1.0 is cut to a tilt of 1, which gives 30 + 90 = 120 degrees.
    DragDown(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(box->GetCurrentZAngle(), 120.0f);
    EXPECT_TRUE(box->CanShake());
}

TEST_F(PourerTest, ThreePiecesPerReleaseComeOutTogether) {
    // The loaded kind is const, so the amount is changed on a copy. The released count below is
    // looked up by the address of this copy.
    auto kind = std::make_shared<ItemData>(*Kind());
    kind->amountToSpawnPerRelease = 3;
    Pourer* box = ArrivedBox(kind);
    Press();
    DragDown(0.25f);
    RunSeconds(0.55);
    EXPECT_EQ(box->GetItemIndex() % 3, 0);
    // At full tilt a release is due every 0.1 s. Four releases of three pieces make 12, which
    // leaves one release of slack in the time run.
    EXPECT_GE(box->GetItemIndex(), 12);
    EXPECT_EQ(Pieces(), static_cast<std::size_t>(box->GetItemIndex()));
    EXPECT_EQ(ItemManager::Instance()->GetItemReleased(kind.get()), box->GetItemIndex() - 1)
        << "each piece writes the count of those before it";
}

// The drag steers the box sideways here, and the tilt grows while the finger is held. The control
// type is set before a box is made.
class PourerMoveControlTest : public PourerTest {
protected:
    void SetUp() override {
        config->pouring.controlType = PourerControls::Move;
        // One bound serves both sides: the box stays between -2 and 2.
        ItemManager::Instance()->SetPourerClampX(-2.0f);
    }
    // The offset is measured from the press point, not from the pointer's last position.
    void DragTo(float xUnits) {
        script->Move(NextFrame(), 0, {kPressPoint.x + xUnits * kPixelsPerUnit, kPressPoint.y});
        Frames(1);
    }
};

TEST_F(PourerMoveControlTest, TheBoxFollowsASidewaysDragWithinTheClampAndShakesWhenTilted) {
    Pourer* box = ArrivedBox();
    Press();
    float lowestX = kTarget.x;
    float highestX = kTarget.x;
    float highestY = kTarget.y;
    // The finger goes 200 units right in 40 frames, then back through the start to -200 in 80, far
    // enough to bring the box near both ends of its range.
    for (int i = 1; i <= 40; ++i) {
        DragTo(static_cast<float>(i) * 5.0f);
        const Vector3 at = box->GetTransform()->GetPosition();
        highestX = std::max(highestX, at.x);
        highestY = std::max(highestY, at.y);
    }
    for (int i = 1; i <= 80; ++i) {
        DragTo(200.0f - static_cast<float>(i) * 5.0f);
        lowestX = std::min(lowestX, box->GetTransform()->GetPosition().x);
    }
    EXPECT_GT(highestX, 1.5f) << "the box followed the drag";
    EXPECT_LE(highestX, 2.0f);
    EXPECT_LT(lowestX, -1.5f);
    EXPECT_GE(lowestX, -2.0f);
    EXPECT_TRUE(box->CanShake()) << "the tilt rises while the finger is down";
    EXPECT_GT(highestY, kTarget.y + 0.01f) << "shaking lifts the box too";
    EXPECT_GT(box->GetItemIndex(), 0);
}

}  // namespace

namespace {

// A box whose lid is a blend shape (no lid animator), from a template of its own.
class BlendShapeLidTest : public testing_support::EngineTest {
protected:
    BlendShapeLidTest() {
        GetEngine().AddSystem<engine::TweenSystem>();
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        RegisterPouringTypes(types);
        // The lid's renderer is named by its path from the root. It has no mesh yet, so the test
        // has to supply one.
        minigame_test::WriteFile(folder / "Prefabs/LidBox.prefab.json", R"({"name": "LidBox",
            "components": [{"type": "Game.Pourer", "m_blendshapesRenderer": "LidBox/Lid"}],
            "children": [{"name": "Lid", "components": [{"type": "SkinnedMeshRenderer"}]}]})");
        engine::Resources::SetRootFolder(folder.Path());
        ConfigParams::SetInstance(std::make_shared<ConfigParams>());
    }
    void TearDown() override {
        EngineTest::TearDown();
        ConfigParams::SetInstance(nullptr);
    }

    // Members are built before the constructor body runs, which writes the prefab into this
    // folder.
    testing_support::TempFolder folder;
};

TEST_F(BlendShapeLidTest, OpensTheLidByItsFirstBlendShapeOverTheSlideIn) {
    engine::GameObject* object = engine::Resources::Instantiate("Prefabs/LidBox");
    auto* lid = object->GetTransform()
                    ->Find("Lid")
                    ->GetGameObject()
                    ->GetComponent<engine::SkinnedMeshRenderer>();
    auto mesh = engine::BuildPrimitiveMesh(engine::PrimitiveType::Quad);
    // The shape needs one offset for each vertex. As the first shape added it has index 0, the one
    // whose weight is read below.
    mesh->AddBlendShape({"Open", std::vector<Vector3>(mesh->GetVertexCount(), {0, 1, 0}), {}});
    lid->SetSharedMesh(mesh);
    auto* box = object->GetComponent<Pourer>();

    // Neither a kind nor a target point is given: the lid has to open without them.
    box->InitializePourerPouring(nullptr, nullptr);
    Frames(10);
    const float midway = lid->GetBlendShapeWeight(0);
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, Pourer::BLENDSHAPE_OPEN);
    Frames(15);
    EXPECT_FLOAT_EQ(lid->GetBlendShapeWeight(0), Pourer::BLENDSHAPE_OPEN);

    box->Animate(false);
    // As many frames as the opening was given, 10 + 15.
    Frames(25);
    EXPECT_FLOAT_EQ(lid->GetBlendShapeWeight(0), 0.0f);
}

}  // namespace
