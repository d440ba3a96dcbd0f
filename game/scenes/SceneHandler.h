#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/utils/MonoSingleton.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/scene/AsyncOperation.h"

class SceneRoot;

// Loads sets of build scenes additively under one key (a scenario), chains each loaded scene to
// the end of the previous one through their SceneRoot markers, and unloads a scenario's scenes
// together. Callbacks run from a routine on the handler in the frame after the scene loads or
// unloads were done (the engine does them at the end of the frame they were asked in), never
// within the call. Main thread.
class SceneHandler : public QvCore::Utils::MonoSingleton<SceneHandler> {
    ENGINE_COMPONENT(SceneHandler, "SceneHandler")
public:
    using Callback = std::function<void()>;

    SceneHandler() = default;

    // A scenario of one scene.
    void LoadScenario(const std::string& key, const std::string& scene, Callback sceneLoaded,
                      bool resetPosition = false, bool keepSamePos = false);
    // Scene names not on the build list are refused (logged) and left out of the scenario.
    void LoadScenario(const std::string& key, const std::vector<std::string>& scenes,
                      Callback scenarioLoaded, bool resetPosition = false,
                      bool keepSamePos = false);
    // Destroys the scenario's roots and unloads its scenes; an unknown key only calls back.
    void UnloadScenario(const std::string& key, Callback callback);
    void UnloadAll(Callback callback);

    // The live roots registered under the key, in the order they woke (empty for unknown keys).
    std::vector<SceneRoot*> GetAllRootsForScenario(const std::string& scenarioId) const;
    // A waking root: the next root continues from its end point.
    void RegisterRoot(SceneRoot& newSceneRoot);

    const engine::Vector3& OrientationForNextRoot() const { return m_nextRootForward; }
    const engine::Vector3& PositionForNextRoot() const { return m_nextRootPosition; }
    const engine::Vector3& LastScenarioStartlPosition() const {
        return m_lastScenarioStartPosition;
    }
    bool IsUsingOrientation() const { return m_useOrientation; }
    // The scenarios loaded now, by key, with their scene names in load order.
    const std::map<std::string, std::vector<std::string>>& GetLoadedSceneNames() const {
        return m_loadedSceneNames;
    }

    void SetSceneStartOffset(const engine::Vector3& offset) { m_sceneStartOffset = offset; }
    void SetUseOrientation(bool useOrientation) { m_useOrientation = useOrientation; }

    static void Reflect(engine::TypeBuilder<SceneHandler>& t) {
        t.Field("m_sceneStartOffset", &SceneHandler::m_sceneStartOffset)
            .Field("m_useOrientation", &SceneHandler::m_useOrientation);
    }

private:
    using Operations = std::vector<std::shared_ptr<engine::AsyncOperation>>;

    void GenerateScenarioInternal(const std::string& scenarioId,
                                  const std::vector<std::string>& scenes, Callback scenarioLoaded,
                                  bool resetPosition, bool keepSamePosition);
    engine::Vector3 ScenarioStartPoint(bool resetPosition, bool keepSamePosition);
    // Unloads one key, or every key without one.
    void Clean(const std::optional<std::string>& key, Callback callback);
    void UnloadStage(const std::string& scenarioId, Operations& unloads);

    engine::Routine CallBackAfterLoad(Operations loads, Callback callback);
    engine::Routine CallBackAfterUnload(Operations unloads, Callback callback);

    engine::Vector3 m_sceneStartOffset{};
    bool m_useOrientation = false;
    engine::Vector3 m_nextRootForward{0.0f, 0.0f, 1.0f};
    engine::Vector3 m_nextRootPosition{};
    engine::Vector3 m_lastScenarioStartPosition{};
    std::map<std::string, std::vector<std::string>> m_loadedSceneNames;
    std::map<std::string, std::vector<engine::Ref<SceneRoot>>> m_loadedSceneRoots;
    std::string m_currentLoadingStage;
};
