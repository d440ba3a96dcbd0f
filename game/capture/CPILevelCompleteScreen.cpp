/*
 * Keeps no state: the press goes straight to the scene manager.
 */
#include "game/capture/CPILevelCompleteScreen.h"

#include "engine/scene/SceneManager.h"

void CPILevelCompleteScreen::PressedContinue() {
    engine::SceneManager::ReloadActiveScene();
}
