/*
 * Switches views by setting priorities on the listed virtual cameras and remembers the last one
 * chosen.
 */
#include "game/cameras/CameraManager.h"

void CameraManager::EnableCamera(Cameras camera) {
    engine::VirtualCamera* chosen = GetCamera(camera);
    // Checked before anything is lowered, so a missing camera leaves the current view in place.
    if (!chosen) {
        return;
    }
    DisableAllCameras();
    chosen->SetPriority(CAMERA_ENABLED);
    m_activeCamera = chosen;
}

void CameraManager::DisableAllCameras() {
    for (const engine::Ref<engine::VirtualCamera>& virtualCamera : m_cameras) {
        if (virtualCamera) {
            virtualCamera->SetPriority(CAMERA_DISABLED);
        }
    }
}

engine::VirtualCamera* CameraManager::GetCamera(Cameras camera) const {
    // A negative value turns into a huge unsigned index and fails the bounds check too.
    const auto index = static_cast<std::size_t>(camera);
    return index < m_cameras.size() ? m_cameras[index].Get() : nullptr;
}
