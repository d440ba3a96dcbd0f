#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/TypeBuilder.h"

// Debug start: persists across scene loads until the first scene load after the level order
// exists, then moves the progress record to the first level and stage whose scenes include
// `debugScene` (unchanged when none does) and destroys its own object. Main thread.
class LevelStageOverrider : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(LevelStageOverrider, "LevelStageOverrider")
public:
    LevelStageOverrider() = default;
    // A copy listens for itself once it wakes.
    LevelStageOverrider(const LevelStageOverrider& other)
        : BaseBehaviour(other), debugScene(other.debugScene) {}

    // The first (level, stage) of the level order whose scene list holds `scene`.
    static std::optional<std::pair<int, int>> FindStageWithScene(const std::string& scene);

    static void Reflect(engine::TypeBuilder<LevelStageOverrider>& t) {
        t.Field("debugScene", &LevelStageOverrider::debugScene);
    }

    std::string debugScene;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded();
    void StopListening();

    std::size_t m_sceneLoadedToken = 0;
};
