/*
 * Reads the saved level and stage at each call, asks LevelOrderManager for the scenes and passes
 * them to SceneHandler as a scenario. The keys of the last stage and mini-game are remembered, so
 * an unload names what was loaded even if the progress has moved on since.
 */
#include "game/levels/LevelManager.h"

#include "core/facade/Umbrella.h"
#include "game/levels/LevelOrderManager.h"
#include "game/scenes/SceneHandler.h"

namespace {

QvCore::Facade::ProgressManagerAccess& SavedProgress() {
    return QvCore::Umbrella::GameCore().ProgressManager();
}

}  // namespace

void LevelManager::LoadCurrentStage(Callback callback) {
    LevelOrderManager* order = LevelOrderManager::Instance();
    SceneHandler* handler = SceneHandler::Instance();
    // Without either singleton nothing changes and the callback is not called.
    if (!order || !handler) {
        return;
    }
    const int level = SavedProgress().GetCurrentLevel();
    const int stage = SavedProgress().GetCurrentStage();
    m_loadedScenarioKey = LevelOrderManager::GetSenarioKey(level, stage);
    handler->LoadScenario(m_loadedScenarioKey, order->GetScenes(level, stage), std::move(callback),
                          false, false);
    m_currentLevelData = order->GetLevelCustomData<LevelData>(level);
    // The pointer leads into the asset held by m_currentLevelData, so both must change together or
    // it could point into a released one.
    m_containerOrder = m_currentLevelData ? &m_currentLevelData->containerOrder : &m_noContainers;
}

void LevelManager::UnloadLastStage(Callback callback) {
    SceneHandler* handler = SceneHandler::Instance();
    if (handler && !m_loadedScenarioKey.empty()) {
        handler->UnloadScenario(m_loadedScenarioKey, std::move(callback));
    }
}

// The scene name serves as scenario key and as scene.
void LevelManager::LoadMinigame(const std::string& minigameScene, Callback callback) {
    m_loadedMinigame = minigameScene;
    if (SceneHandler* handler = SceneHandler::Instance()) {
        handler->LoadScenario(m_loadedMinigame, m_loadedMinigame, std::move(callback), false,
                              false);
    }
}

void LevelManager::UnloadLastMinigame(Callback callback) {
    SceneHandler* handler = SceneHandler::Instance();
    if (handler && !m_loadedMinigame.empty()) {
        handler->UnloadScenario(m_loadedMinigame, std::move(callback));
    }
}

int LevelManager::CurrentLevelSize() {
    LevelOrderManager* order = LevelOrderManager::Instance();
    return order ? order->GetStageCount(SavedProgress().GetCurrentLevel()) : 0;
}

bool LevelManager::IsLastStage() {
    // Stages count from 0: with three stages, stage 2 is the last. A size of 0 gives false.
    return CurrentLevelSize() == SavedProgress().GetCurrentStage() + 1;
}
