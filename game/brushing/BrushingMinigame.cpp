/*
 * Runs the shared minigame start first, then switches cameras if a manager exists.
 */
#include "game/brushing/BrushingMinigame.h"

#include "game/cameras/CameraManager.h"

void BrushingMinigame::StartMinigame() {
    Minigame::StartMinigame();
    if (CameraManager::Exist()) {
        CameraManager::Instance()->EnableCamera(CameraManager::Cameras::BRUSHING);
    }
}
