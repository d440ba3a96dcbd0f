#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/MonoSingleton.h"
#include "game/levels/LevelData.h"

// Turns the progress record's level and stage into loaded scenes and the level's data: loads
// the stage's scenes as the scenario "l{level}s{stage}" through the scene handler, and loads
// and unloads mini-game scenes (each a scenario named after its scene). Callbacks come from the
// scene handler, in the frame after the loads or unloads. Main thread.
class LevelManager : public QvCore::Utils::MonoSingleton<LevelManager> {
    ENGINE_COMPONENT(LevelManager, "LevelManager")
public:
    using Callback = std::function<void()>;
    using ContainerItem = LevelData::ContainerItem;

    LevelManager() = default;
    // A copy starts with nothing loaded.
    LevelManager(const LevelManager& other) : MonoSingleton(other) {}

    // Loads the current stage and takes its level's data.
    void LoadCurrentStage(Callback callback);
    // Nothing (and no callback) before a stage was loaded.
    void UnloadLastStage(Callback callback);
    // The mini-game's scene, e.g. minigameData.MinigameScene.GetName().
    void LoadMinigame(const std::string& minigameScene, Callback callback);
    // Nothing (and no callback) before a mini-game was loaded; the name stays set.
    void UnloadLastMinigame(Callback callback);

    // The stage count of the progress record's current level.
    int CurrentLevelSize();
    bool IsLastStage();

    // Null before the first stage load or when the level has no LevelData.
    LevelData* CurrentLevelData() const { return m_currentLevelData.get(); }
    // The current level data's own container order (an empty list without level data).
    std::vector<ContainerItem>& ContainerOrder() { return *m_containerOrder; }
    const std::string& LoadedScenarioKey() const { return m_loadedScenarioKey; }
    const std::string& LoadedMinigame() const { return m_loadedMinigame; }

private:
    std::string m_loadedScenarioKey;
    std::string m_loadedMinigame;
    std::shared_ptr<LevelData> m_currentLevelData;
    std::vector<ContainerItem> m_noContainers;
    std::vector<ContainerItem>* m_containerOrder = &m_noContainers;
};
