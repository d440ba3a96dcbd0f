/*
 * Checks that stick and drag input moves physics bodies in the expected world direction. Pointer
 * input passes through the input fixture to the control component, which drives a rigid body, and
 * the tests read the body after several frames so that physics has had time to step. Screen right
 * maps to +x and screen up to +z.
 */
#include <gtest/gtest.h>

#include "InputTest.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "toolkit/input/DummyPlayer.h"
#include "toolkit/input/InfinityControls.h"
#include "toolkit/input/VirtualJoystick.h"

namespace {

// The input engine with physics without gravity and a main camera.
class SteeringTest : public toolkit_test::InputTest {
protected:
    SteeringTest() {
        // Without gravity, the motion seen in a test comes from the controls and not from falling.
        GetEngine().AddSystem<engine::PhysicsWorld>().SetGravity({});
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag(std::string(engine::Camera::kMainCameraTag));
        eye->AddComponent<engine::Camera>();
    }

    static engine::Rigidbody* Body(engine::GameObject& object) {
        object.AddComponent<engine::BoxCollider>();
        return object.AddComponent<engine::Rigidbody>();
    }
};

TEST_F(SteeringTest, TheDummyPlayerMovesWithTheStickWhileHeldAndDestroysWhatEntersItsTrigger) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->AddComponent<QvGameplay::VirtualJoystick>();
    engine::Rigidbody* body = Body(*player);
    // A kinematic body is not pushed by forces or contacts, so its position changes only when it
    // is moved explicitly.
    body->SetKinematic(true);
    player->AddComponent<QvGameplay::DummyPlayer>();
    player->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    Frames(1);

    Press(0, kPress);
    Move(0, {kPress.x + 200.0f, kPress.y});  // a fifth of the width: capped at 0.3
    Frames(10);
    const float movedX = body->GetPosition().x;
    EXPECT_GT(movedX, 0.0f) << "the stick to the right moves it along +x";
    EXPECT_NEAR(body->GetPosition().z, 0.0f, 1e-4f);
    Release(0, {kPress.x + 200.0f, kPress.y});
    Frames(10);
    // The position is compared with the one just before the release; the tolerance allows a little
    // remaining movement but not ten more frames of steering.
    EXPECT_NEAR(body->GetPosition().x, movedX, 0.05f) << "it stops when the stick is let go";

    engine::GameObject* stray = engine::GameObject::Create("Stray");
    // Placed right on the player, so the two overlap and the trigger is entered without further
    // movement. The object is then looked up by name, because a pointer to it may no longer be
    // valid.
    stray->GetTransform()->SetPosition(body->GetPosition());
    Body(*stray)->SetKinematic(true);
    Frames(3);
    EXPECT_EQ(engine::GameObject::Find("Stray"), nullptr);
}

TEST_F(SteeringTest, InfinityControlsPushAlongTheDragFromThePressAndTurnTowardIt) {
    engine::GameObject* object = engine::GameObject::Create("Runner");
    engine::Rigidbody* body = Body(*object);
    auto* controls = object->AddComponent<QvGameplay::InfinityControls>();
    controls->m_body = body;
    controls->m_setLookAt = true;
    // A factor of 1 turns the body all the way in one step, so the facing can be compared closely
    // with the push direction.
    controls->m_rotationLerp = 1.0f;
    Frames(1);

    Press(0, kPress);
    Move(0, {kPress.x, kPress.y + 100.0f});
    // The drag is only 0.1 screen widths long, yet the direction has length 1.
    EXPECT_NEAR(engine::Distance(controls->GetMoveDirecrtion(), {0.0f, 0.0f, 1.0f}), 0.0f, 1e-4f);
    Frames(10);
    EXPECT_GT(body->GetVelocity().z, 0.0f) << "pushed along +z";
    // Rotating the forward axis +z by the body's rotation gives the direction it faces.
    const engine::Vector3 facing = body->GetRotation() * engine::Vector3{0.0f, 0.0f, 1.0f};
    EXPECT_NEAR(facing.z, 1.0f, 1e-3f);

    Release(0, {kPress.x, kPress.y + 100.0f});
    // The direction is cleared by the release itself, so the push that follows comes from the
    // explicit call alone.
    EXPECT_EQ(controls->GetMoveDirecrtion(), (engine::Vector3{}));
    controls->m_direction = QvGameplay::InfinityControls::Direction::INVERT;
    controls->MoveInDirection({1.0f, 0.0f, 0.0f});
    Frames(1);
    // The body may still be moving along z from the drag, so only the x component tells about the
    // inverted push.
    EXPECT_LT(body->GetVelocity().x, 0.0f) << "inverted, the push goes the other way";
}

}  // namespace
