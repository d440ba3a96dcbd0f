#pragma once

#include <vector>

#include "core/utils/MonoSingleton.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

// Chooses which of the level's virtual cameras the brain shows, by priority: the chosen one gets
// CAMERA_ENABLED, every other one CAMERA_DISABLED, and the brain blends the main camera to it.
// Also holds the camera that renders the pourer carousel. Main thread.
class CameraManager : public QvCore::Utils::MonoSingleton<CameraManager> {
    ENGINE_COMPONENT(CameraManager, "CameraManager")
public:
    // Indexes into the virtual-camera list.
    enum class Cameras { GAMEPLAY = 0, POURING = 1, CONTAINER_PLACEMENT = 2, BRUSHING = 3 };

    static constexpr int CAMERA_ENABLED = 10;
    static constexpr int CAMERA_DISABLED = 0;

    CameraManager() = default;

    // A camera missing from the list (or destroyed) changes nothing.
    void EnableCamera(Cameras camera);
    void DisableAllCameras();
    // Null when the list has no live camera at that index.
    engine::VirtualCamera* GetCamera(Cameras camera) const;
    engine::Camera* GetUiCam() const { return m_pourerUiCamera.Get(); }
    engine::VirtualCamera* GetActiveCamera() const { return m_activeCamera.Get(); }
    engine::CameraBrain* GetBrain() const { return m_brain.Get(); }

    static void Reflect(engine::TypeBuilder<CameraManager>& t) {
        t.Field("m_brain", &CameraManager::m_brain)
            .Field("m_cameras", &CameraManager::m_cameras)
            .Field("m_pourerUiCamera", &CameraManager::m_pourerUiCamera);
    }

    engine::Ref<engine::CameraBrain> m_brain;
    std::vector<engine::Ref<engine::VirtualCamera>> m_cameras;
    engine::Ref<engine::Camera> m_pourerUiCamera;

private:
    engine::Ref<engine::VirtualCamera> m_activeCamera;
};
