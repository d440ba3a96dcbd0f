/*
 * Checks that the manager selects a camera purely by priority and that the main camera then
 * follows the selected one. One fixture builds a brain and four virtual cameras in code and hands
 * them to the manager; the other loads an authored rig to check that its list matches the enum.
 * EnableCamera changes the priorities at once, but the main camera moves only when a frame runs,
 * so tests that read its position step a frame first.
 */
#include "game/cameras/CameraManager.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/content/EngineTypes.h"
#include "engine/object/Objects.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "game/cameras/CamerasTypes.h"
#include "support/EngineTest.h"
#include "support/SourcePath.h"

namespace {

using Cameras = CameraManager::Cameras;
using engine::GameObject;
using engine::VirtualCamera;

class CameraManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        GameObject* main = GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<engine::Camera>();
        brain = main->AddComponent<engine::CameraBrain>();
        // With a cut the main camera stands at its new place after one frame; a timed blend would
        // leave it somewhere on the way.
        brain->SetDefaultBlend({engine::CameraBlend::Style::Cut, 0.0f});
        manager = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
        // The manager's fields are filled by hand here, in place of a prefab.
        manager->m_brain = brain;
        for (int index = 0; index < 4; ++index) {
            GameObject* rig = GameObject::Create("Virtual" + std::to_string(index));
            // Each camera's x is its index, so the main camera's position tells which one drives
            // it: x 1 is POURING, x 2 is CONTAINER_PLACEMENT.
            rig->GetTransform()->SetPosition({static_cast<float>(index), 5.0f, -10.0f});
            manager->m_cameras.emplace_back(rig->AddComponent<VirtualCamera>());
        }
    }

    // In list order, so position i belongs to the camera with enum value i. Every listed camera
    // must still exist, which is why the test that destroys one no longer calls this afterwards.
    std::vector<int> Priorities() const {
        std::vector<int> priorities;
        for (const auto& virtualCamera : manager->m_cameras) {
            priorities.push_back(virtualCamera->GetPriority());
        }
        return priorities;
    }

    engine::CameraBrain* brain = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, EnablingACameraLeavesExactlyThatOneAtTheEnabledPriority) {
    manager->EnableCamera(Cameras::BRUSHING);
    EXPECT_THAT(Priorities(), testing::ElementsAre(0, 0, 0, 10));
    EXPECT_EQ(manager->GetActiveCamera(), manager->GetCamera(Cameras::BRUSHING));

    // A second choice must also take the first camera back to 0, or two would share the top
    // priority.
    manager->EnableCamera(Cameras::GAMEPLAY);
    EXPECT_THAT(Priorities(), testing::ElementsAre(10, 0, 0, 0));
}

TEST_F(CameraManagerTest, TheCameraOfHighestPriorityDrivesTheMainCamera) {
    manager->EnableCamera(Cameras::POURING);
    Frames(1);
    EXPECT_EQ(brain->GetActiveVirtualCamera(), manager->GetCamera(Cameras::POURING));
    EXPECT_EQ(engine::Camera::Main()->GetTransform()->GetPosition(), engine::Vector3(1, 5, -10));

    manager->EnableCamera(Cameras::CONTAINER_PLACEMENT);
    Frames(1);
    EXPECT_EQ(engine::Camera::Main()->GetTransform()->GetPosition(), engine::Vector3(2, 5, -10));
}

TEST_F(CameraManagerTest, EnablingAMissingCameraIndexChangesNothing) {
    manager->EnableCamera(Cameras::POURING);
    // Only indexes 0 and 1 are left, so BRUSHING, index 3, lies past the end. The manager has to
    // notice this before it lowers any priority, or POURING would lose its 10.
    manager->m_cameras.resize(2);
    manager->EnableCamera(Cameras::BRUSHING);
    EXPECT_THAT(Priorities(), testing::ElementsAre(0, 10));
    EXPECT_EQ(manager->GetActiveCamera(), manager->GetCamera(Cameras::POURING));
    EXPECT_EQ(manager->GetCamera(Cameras::BRUSHING), nullptr);

    // The other way to be missing: the slot is still in the list, but its camera is gone. The
    // destruction is immediate because no frame runs before the next call.
    engine::DestroyImmediate(manager->m_cameras[0]->GetGameObject());
    manager->EnableCamera(Cameras::GAMEPLAY);
    EXPECT_EQ(manager->GetActiveCamera(), manager->GetCamera(Cameras::POURING));
}

TEST_F(CameraManagerTest, DisablingAllCamerasDropsEveryPriority) {
    // One camera is raised first, as priorities that were 0 from the start would prove nothing.
    manager->EnableCamera(Cameras::GAMEPLAY);
    manager->DisableAllCameras();
    EXPECT_THAT(Priorities(), testing::ElementsAre(0, 0, 0, 0));
}

// Loads a rig from a prefab instead of building it, so the engine's and the cameras' types must be
// registered first.
class CameraRigContentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        RegisterCamerasTypes(types);
        // The folder is found from this source file's own place, so the test reads its own
        // fixtures and not the shipped content.
        engine::Resources::SetRootFolder(testing_support::SourcePath(__FILE__).parent_path() /
                                         "fixtures" / "resources");
    }
};

TEST_F(CameraRigContentTest, AnAuthoredRigListsItsVirtualCamerasInIndexOrder) {
    ASSERT_NE(engine::Resources::Instantiate("Prefabs/CameraRig"), nullptr);
    CameraManager& manager = *CameraManager::Instance();
    // The object's name shows that the camera at the enum's index is the one meant, which a
    // wrongly ordered list would break.
    EXPECT_EQ(manager.GetCamera(Cameras::BRUSHING)->GetGameObject()->GetName(), "Brushing");
    EXPECT_EQ(manager.GetUiCam()->GetGameObject()->GetName(), "PourerUiCamera");
    manager.EnableCamera(Cameras::BRUSHING);
    Frames(1);
    EXPECT_EQ(engine::Camera::Main()->GetTransform()->GetPosition(), engine::Vector3(0, 9, -4));
}

}  // namespace
