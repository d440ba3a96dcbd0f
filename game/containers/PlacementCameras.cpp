/*
 * Switches the level's camera manager between the two drag views; where no manager exists the
 * request is dropped, so callers need no check.
 */
#include "game/containers/PlacementCameras.h"

#include "game/cameras/CameraManager.h"

namespace {

void Enable(CameraManager::Cameras camera) {
    if (CameraManager* cameras = CameraManager::Instance()) {
        cameras->EnableCamera(camera);
    }
}

}  // namespace

namespace PlacementCameras {

void ShowContainerPlacement() {
    Enable(CameraManager::Cameras::CONTAINER_PLACEMENT);
}

void ShowGameplay() {
    Enable(CameraManager::Cameras::GAMEPLAY);
}

}  // namespace PlacementCameras
