#include "RenderTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class CameraRayHitTest : public render_test::HeadlessRenderTest {};

// A tap on the screen picks the collider drawn under it: the camera's ray meets the box on its
// front face, and a tap beside it meets nothing.
TEST_F(CameraRayHitTest, ScreenPointRayHitsTheColliderUnderThePixel) {
    GetEngine().AddSystem<engine::PhysicsWorld>();
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60.0f);

    GameObject* crate = GameObject::Create("Crate");
    crate->GetTransform()->SetPosition({2, 0, 0});
    crate->AddComponent<engine::BoxCollider>();
    Frames(1);

    const Vector3 onScreen = camera->WorldToScreenPoint({2, 0, -0.5f});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(camera->ScreenPointToRay(onScreen), hit));
    EXPECT_EQ(hit.collider.Get()->GetGameObject(), crate);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    const Vector3 beside = camera->WorldToScreenPoint({-2, 0, -0.5f});
    EXPECT_FALSE(engine::Physics::Raycast(camera->ScreenPointToRay(beside), hit));
}

}  // namespace
