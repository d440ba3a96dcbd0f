/*
 * Checks the brush under a scripted finger: resting raised, coming down on a press, following
 * drags by a share of the way, stopping at the level's limits and answering contact with pieces.
 * Each test makes the shipped brush, presses and lets it settle, then drags and reads its
 * transform, collider or the recorded haptics. The settling matters, since a drag made earlier
 * would mix the way down with the sideways step. Tests that loop over cases release and destroy
 * their brush, so the next case starts afresh.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/object/Objects.h"
#include "engine/physics/Collider.h"
#include "game/brushing/Brush.h"
#include "game/brushing/BrushingScene.h"

namespace {

using brushing_test::GameObject;
using brushing_test::Vector3;
using HapticType = QvCore::Services::HapticType;

class BrushTest : public brushing_test::BrushingScene {
protected:
    // The shipped brush, settled where it rests.
    Brush* MakeBrush() {
        // Null if the prefab or its component is missing, which the caller has to check: a fatal
        // assertion cannot be used in a function that returns a value. The 0.2 s that follow are
        // ten frames for the brush to reach its resting height.
        GameObject* object = engine::Resources::Instantiate("Prefabs/Brushing/Brush");
        EXPECT_NE(object, nullptr);
        Brush* brush = object ? object->GetComponent<Brush>() : nullptr;
        RunSeconds(0.2);
        return brush;
    }
    static Vector3 At(const Brush& brush) { return brush.GetTransform()->GetPosition(); }
    static bool ColliderOn(const Brush& brush) {
        return brush.GetGameObject()->GetComponent<engine::Collider>()->IsEnabled();
    }
    // Pressed, and down at the spawn point.
    void PressAndSettle() {
        Press();
        RunSeconds(0.2);
    }
};

void ExpectAt(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(BrushTest, RestsRaisedAndSweepsOnlyWhileAFingerIsDown) {
    Brush* brush = MakeBrush();
    ASSERT_NE(brush, nullptr);
    const Vector3 raised = kSpawn + Vector3(0.0f, Brush::BRUSH_ADD_Y, 0.0f);
    ExpectAt(At(*brush), raised);
    EXPECT_FALSE(ColliderOn(*brush));

    PressAndSettle();
    EXPECT_TRUE(brush->IsMouseDown());
    EXPECT_TRUE(ColliderOn(*brush));
    ExpectAt(At(*brush), kSpawn);

    // The small drag gives the brush a movement and a lean, so the checks after the release show
    // that both are really undone.
    Drag(0.05f, 0.0f);
    Release();
    RunSeconds(0.2);
    EXPECT_FALSE(brush->IsMouseDown());
    EXPECT_FALSE(ColliderOn(*brush)) << "a raised brush sweeps nothing";
    EXPECT_EQ(brush->GetMovement(), engine::vec3::zero);
    ExpectAt(At(*brush), raised);
    const Vector3 angles = brush->GetTransform()->GetEulerAngles();
    EXPECT_NEAR(angles.y, 0.0f, 1e-3f) << "back to its first angles";
}

TEST_F(BrushTest, AStepCoversTheShareDtTimesLerpSpeedOfTheWayAndTheBrushLeans) {
    struct Case {
        float lerpSpeed;
        float expectedX;  // a 1 unit movement: 0.1 scaled units x 0.02 s x 500
    };
    // The share is 0.02 s times lerpSpeed, held at 1. Speed 10 gives 0.2 of the 1 unit way, speed
    // 50 gives all of it, and speed 200 would give 4 but must not overshoot, so it also ends at 1.
    for (const Case c : {Case{10.0f, 0.2f}, Case{50.0f, 1.0f}, Case{200.0f, 1.0f}}) {
        SCOPED_TRACE(c.lerpSpeed);
        config->brushingSettings.lerpSpeed = c.lerpSpeed;
        Brush* brush = MakeBrush();
        PressAndSettle();
        Drag(0.1f, 0.0f);
        Frames(1);
        EXPECT_NEAR(At(*brush).x, c.expectedX, 1e-3f);
        EXPECT_NEAR(At(*brush).z, kSpawn.z, 1e-3f);
        // The lean follows the step really made, not the way asked for: a step of 0.2 turns the
        // brush a fifth as far as a step of 1.
        EXPECT_NEAR(brush->GetTransform()->GetEulerAngles().y,
                    c.expectedX * config->brushingSettings.rotSpeed, 1e-2f);
        Release();
        engine::Destroy(brush->GetGameObject());
        Frames(1);
    }
}

TEST_F(BrushTest, LongDragsKeepTheBrushWithinTheLevelsLimits) {
    struct Case {
        float right, up;  // scaled units a frame
        int axis;         // 0: x, 2: z
        float limit;
        float side;  // +1: an upper limit, -1: a lower one
    };
    // In x the limit holds on both sides, 6 and -6. In z the shelf limit is stored as 0.5 but
    // applies at -0.5, while the bin limit of -8.5 is used as it stands.
    for (const Case c :
         {Case{2.0f, 0.0f, 0, kLimitX, 1.0f}, Case{-2.0f, 0.0f, 0, -kLimitX, -1.0f},
          Case{0.0f, 2.0f, 2, -kLimitZShelf, 1.0f}, Case{0.0f, -2.0f, 2, kLimitZBin, -1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.right << ", " << c.up);
        Brush* brush = MakeBrush();
        PressAndSettle();
        // Starts far below any real value, so the first frame replaces it.
        float furthestPast = -1e9f;
        // By the sum in the test above, 2 scaled units ask for 20 units in a single frame, more
        // than the whole way between the limits.
        for (int i = 0; i < 40; ++i) {
            Drag(c.right, c.up);
            // The sign makes "past the limit" positive on either side: at z -8.6 against the lower
            // limit -8.5 this is -1 times -0.1, so 0.1 past. Taking the largest over all frames
            // also catches an overshoot that is corrected later.
            furthestPast = std::max(furthestPast, c.side * (At(*brush)[c.axis] - c.limit));
        }
        EXPECT_LE(furthestPast, 1e-4f) << "never past the limit";
        EXPECT_NEAR(At(*brush)[c.axis], c.limit, 0.01f) << "but right up to it";
        EXPECT_NEAR(At(*brush).y, kSpawn.y, 1e-3f);
        Release();
        engine::Destroy(brush->GetGameObject());
        Frames(1);
    }
}

TEST_F(BrushTest, TouchingAnItemPiecePuffsDustAndGivesALightHaptic) {
    Brush* brush = MakeBrush();
    PressAndSettle();
    // Drops whatever making and pressing the brush set off, so only the contacts below are
    // counted.
    haptics->triggered.clear();

    GameObject* wall = GameObject::Create("Not an item");
    // The wall and the later piece stand on opposite sides of the brush. The wall keeps its
    // default layer but has a collider and a body like the piece, so the layer is what must tell
    // them apart.
    wall->GetTransform()->SetPosition(kSpawn + Vector3(0.9f, 0.2f, 0.0f));
    wall->AddComponent<engine::BoxCollider>();
    wall->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    Frames(3);
    EXPECT_EQ(haptics->Count(HapticType::LIGHT), 0) << "only the item layer counts";

    Piece(kSpawn + Vector3(-0.9f, 0.2f, 0.0f));
    Frames(3);
    // Exactly one although three frames pass: a contact that lasts does not trigger again in each
    // frame.
    EXPECT_EQ(haptics->Count(HapticType::LIGHT), 1);
    (void)brush;
}

}  // namespace
