/*
 * Waits for a scene load, looks up debugScene in the level order, writes the place found into the
 * progress record and removes its own object. The token links the steps: Awake sets it, and
 * whichever of OnSceneLoaded and OnDestroy gets there first gives it back.
 */
#include "game/levels/LevelStageOverrider.h"

#include <algorithm>

#include "core/facade/Umbrella.h"
#include "engine/object/Objects.h"
#include "engine/scene/SceneManager.h"
#include "game/levels/LevelOrderManager.h"

// Goes level by level, then stage by stage, so a scene listed at (1, 0) and (2, 3) yields (1, 0).
std::optional<std::pair<int, int>> LevelStageOverrider::FindStageWithScene(
    const std::string& scene) {
    LevelOrderManager* order = LevelOrderManager::Instance();
    if (!order) {
        return std::nullopt;
    }
    const int levelCount = order->GetlevelCount();
    for (int level = 0; level < levelCount; ++level) {
        const int stageCount = order->GetStageCount(level);
        for (int stage = 0; stage < stageCount; ++stage) {
            const std::vector<std::string> scenes = order->GetScenes(level, stage);
            if (std::find(scenes.begin(), scenes.end(), scene) != scenes.end()) {
                return std::make_pair(level, stage);
            }
        }
    }
    return std::nullopt;
}

void LevelStageOverrider::Awake() {
    engine::DontDestroyOnLoad(GetGameObject());
    m_sceneLoadedToken = engine::SceneManager::SceneLoaded().Subscribe(
        [this](engine::Scene&, engine::LoadSceneMode) { OnSceneLoaded(); });
}

void LevelStageOverrider::OnDestroy() {
    StopListening();
    BaseBehaviour::OnDestroy();
}

void LevelStageOverrider::OnSceneLoaded() {
    // Without a level order the subscription stays, and the next scene load tries again.
    if (!LevelOrderManager::Exist()) {
        return;
    }
    StopListening();
    if (const auto found = FindStageWithScene(debugScene)) {
        auto& progress = QvCore::Umbrella::GameCore().ProgressManager();
        progress.OverrideLevel(found->first);
        progress.OverrideStage(found->second);
    }
    engine::Destroy(GetGameObject());
}

void LevelStageOverrider::StopListening() {
    if (m_sceneLoadedToken != 0) {
        engine::SceneManager::SceneLoaded().Unsubscribe(m_sceneLoadedToken);
        // Zero marks the token as given back, so the later call from OnDestroy does nothing.
        m_sceneLoadedToken = 0;
    }
}
