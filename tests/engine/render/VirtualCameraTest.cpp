/*
 * Runs a camera brain over two virtual cameras and checks which one is live and how the real
 * camera travels between them. The highest priority wins, and a tie goes to the one enabled last.
 * When the live camera changes, the brain starts a blend and advances it by the time of each
 * frame. The two cameras differ by 10 units in x alone, so the x of the real camera reads as blend
 * progress from 0 to 10.
 */
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "support/EngineTest.h"

using engine::CameraBlend;
using engine::GameObject;
using engine::Vector3;
using engine::VirtualCamera;

namespace {

// Frames of 0.1 s; the default blend takes 2 s, eased in and out.
class VirtualCameraTest : public testing_support::EngineTest {
protected:
    VirtualCameraTest() : EngineTest(0.1) {
        GameObject* main = GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        camera = main->AddComponent<engine::Camera>();
        brain = main->AddComponent<engine::CameraBrain>();
        // Gameplay is made first, so Pouring counts as the later enabled one; the test for equal
        // priorities relies on this order.
        gameplay = MakeVirtualCamera("Gameplay", {0, 5, -10}, 10);
        pouring = MakeVirtualCamera("Pouring", {10, 5, -10}, 0);
    }

    VirtualCamera* MakeVirtualCamera(const char* name, const Vector3& position, int priority) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        auto* virtualCamera = object->AddComponent<VirtualCamera>();
        virtualCamera->SetPriority(priority);
        return virtualCamera;
    }

    Vector3 CameraPosition() const { return camera->GetTransform()->GetPosition(); }

    engine::Camera* camera;
    engine::CameraBrain* brain;
    VirtualCamera* gameplay;
    VirtualCamera* pouring;
};

TEST_F(VirtualCameraTest, TheFirstLiveCameraIsCutTo) {
    // With no earlier camera to blend from, the first frame already shows the exact position.
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), gameplay);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), Vector3(0, 5, -10));
}

TEST_F(VirtualCameraTest, AHigherPriorityTakesOverWithAnEasedBlend) {
    Frames(1);
    pouring->SetPriority(20);
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), pouring);
    EXPECT_TRUE(brain->IsBlending());
    // 0.1 s of 2 s: eased, the camera has moved far less than 5 % of the way.
    EXPECT_GT(CameraPosition().x, 0.0f);
    // Linear motion would cover 0.1 / 2 = 5 % of 10 units, which is 0.5; the bound is half of
    // that, 0.25.
    EXPECT_LT(CameraPosition().x, 0.5f * 0.05f * 10.0f);

    Frames(9);  // 1 s: half way, where the ease is symmetric
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    // Nineteen frames make 1.9 s, just short of the end; the twentieth completes the blend.
    Frames(9);
    EXPECT_TRUE(brain->IsBlending());
    Frames(1);  // 2 s
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), Vector3(10, 5, -10));
}

TEST_F(VirtualCameraTest, EqualPrioritiesGoToTheLastEnabled) {
    pouring->SetPriority(10);
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), pouring) << "enabled after the gameplay camera";
    // Switching off and on again makes this camera the last enabled, which breaks the tie in its
    // favour.
    gameplay->SetEnabled(false);
    gameplay->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(VirtualCamera::GetLive(), gameplay);
    // Reactivating the object counts as enabling too, and the live camera is right at once, with
    // no frame in between.
    pouring->GetGameObject()->SetActive(false);
    pouring->GetGameObject()->SetActive(true);
    EXPECT_EQ(VirtualCamera::GetLive(), pouring);
}

TEST_F(VirtualCameraTest, SwitchingBackMidBlendStartsFromWhatIsShown) {
    Frames(1);
    pouring->SetPriority(20);
    // Ten frames are half of the blend, so about x = 5 is shown when the priority drops back.
    Frames(10);
    const float shown = CameraPosition().x;
    pouring->SetPriority(0);
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), gameplay);
    EXPECT_LT(CameraPosition().x, shown);
    EXPECT_GT(CameraPosition().x, shown - 0.1f) << "no jump";
    // With the frame above this makes 2.1 s, enough for the whole 2 s blend back.
    Frames(20);
    EXPECT_EQ(CameraPosition(), Vector3(0, 5, -10));
}

TEST_F(VirtualCameraTest, FollowAndLookAtDriveThePose) {
    GameObject* target = GameObject::Create("Container");
    target->GetTransform()->SetPosition({3, 0, 4});
    pouring->SetFollow(target->GetTransform());
    pouring->SetLookAt(target->GetTransform());
    pouring->SetFollowOffset({0, 3, -4});
    engine::Lens lens;
    lens.fieldOfView = 40.0f;
    pouring->SetLens(lens);
    pouring->SetPriority(20);
    // A cut puts the full pose on the camera in one frame, so the numbers below need no blend
    // share.
    brain->SetDefaultBlend({CameraBlend::Style::Cut, 0.0f});
    Frames(1);

    // Target (3, 0, 4) plus offset (0, 3, -4) gives (3, 3, 0). From there the target lies along
    // (0, -3, 4), of length 5, so forward is (0, -0.6, 0.8).
    EXPECT_EQ(CameraPosition(), Vector3(3, 3, 0));
    const Vector3 forward = camera->GetTransform()->GetForward();
    EXPECT_NEAR(forward.y, -0.6f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 40.0f);

    target->GetTransform()->SetPosition({5, 0, 4});
    Frames(1);
    EXPECT_EQ(CameraPosition(), Vector3(5, 3, 0)) << "follows as it moves";
}

TEST_F(VirtualCameraTest, BlendsRunOnScaledTimeUnlessTold) {
    Frames(1);
    engine::Time::SetTimeScale(0.0f);
    pouring->SetPriority(20);
    // Frames still pass, but each adds no scaled time, so the blend stays at its start.
    Frames(5);
    EXPECT_EQ(CameraPosition(), Vector3(0, 5, -10));
    brain->SetIgnoreTimeScale(true);
    // Ten unscaled frames are 1 s, half the blend; the five halted frames added nothing.
    Frames(10);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
}

}  // namespace
