/*
 * Loads and unloads groups of scenes by key and lines their roots up end to end. A load sets the
 * position for the first root and requests the scenes; each waking root reads that position,
 * places itself and calls RegisterRoot, which moves the position on. Names and roots are kept per
 * key so that Clean can undo a scenario, and a routine calls back once the operations are done.
 * Roots are filed under the key of the latest load, so let one scenario finish before starting
 * another.
 */
#include "game/scenes/SceneHandler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/VectorMath.h"
#include "engine/object/Objects.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/SceneRoot.h"

namespace {

// True for an empty list, so a scenario whose scenes were all refused, or an unload with nothing
// to do, still reaches its callback.
bool AllDone(const std::vector<std::shared_ptr<engine::AsyncOperation>>& operations) {
    return std::all_of(operations.begin(), operations.end(),
                       [](const auto& operation) { return operation->IsDone(); });
}

}  // namespace

void SceneHandler::LoadScenario(const std::string& key, const std::string& scene,
                                Callback sceneLoaded, bool resetPosition, bool keepSamePos) {
    GenerateScenarioInternal(key, {scene}, std::move(sceneLoaded), resetPosition, keepSamePos);
}

void SceneHandler::LoadScenario(const std::string& key, const std::vector<std::string>& scenes,
                                Callback scenarioLoaded, bool resetPosition, bool keepSamePos) {
    GenerateScenarioInternal(key, scenes, std::move(scenarioLoaded), resetPosition, keepSamePos);
}

void SceneHandler::UnloadScenario(const std::string& key, Callback callback) {
    Clean(key, std::move(callback));
}

void SceneHandler::UnloadAll(Callback callback) {
    Clean(std::nullopt, std::move(callback));
}

std::vector<SceneRoot*> SceneHandler::GetAllRootsForScenario(const std::string& scenarioId) const {
    std::vector<SceneRoot*> roots;
    const auto found = m_loadedSceneRoots.find(scenarioId);
    if (found == m_loadedSceneRoots.end()) {
        return roots;
    }
    for (const engine::Ref<SceneRoot>& root : found->second) {
        if (root) {
            roots.push_back(root.Get());
        }
    }
    return roots;
}

void SceneHandler::RegisterRoot(SceneRoot& newSceneRoot) {
    m_nextRootForward = engine::Normalized(newSceneRoot.EndPointForward());
    // With a root at x = 10 and a turned end offset of 5, the next root's start point goes to 15.
    m_nextRootPosition = newSceneRoot.GetTransform()->GetPosition() + newSceneRoot.EndPoint();
    m_loadedSceneRoots[m_currentLoadingStage].emplace_back(&newSceneRoot);
}

void SceneHandler::GenerateScenarioInternal(const std::string& scenarioId,
                                            const std::vector<std::string>& scenes,
                                            Callback scenarioLoaded, bool resetPosition,
                                            bool keepSamePosition) {
    m_currentLoadingStage = scenarioId;
    // The start point is worked out before m_nextRootPosition is overwritten, and the remembered
    // start leaves the offset out: after an end at x = 40 with an offset of 2, the first root goes
    // to 42 while 40 is remembered.
    m_nextRootPosition = ScenarioStartPoint(resetPosition, keepSamePosition) + m_sceneStartOffset;
    // Loading again under a key in use appends to its list, so one unload covers both loads.
    std::vector<std::string>& names = m_loadedSceneNames[scenarioId];
    Operations loads;
    for (const std::string& scene : scenes) {
        std::shared_ptr<engine::AsyncOperation> load =
            engine::SceneManager::CanLoadScene(scene)
                ? engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive)
                : nullptr;
        if (!load) {
            engine::Log::Error("SceneHandler: scenario '" + scenarioId + "' leaves out '" + scene +
                               "', which is not on the build list");
            continue;
        }
        names.push_back(scene);
        loads.push_back(std::move(load));
    }
    StartRoutine(CallBackAfterLoad(std::move(loads), std::move(scenarioLoaded)));
}

// keepSamePosition wins over resetPosition and leaves the remembered start unchanged.
engine::Vector3 SceneHandler::ScenarioStartPoint(bool resetPosition, bool keepSamePosition) {
    if (keepSamePosition) {
        return m_lastScenarioStartPosition;
    }
    m_lastScenarioStartPosition = resetPosition ? engine::vec3::zero : m_nextRootPosition;
    return m_lastScenarioStartPosition;
}

void SceneHandler::Clean(const std::optional<std::string>& key, Callback callback) {
    Operations unloads;
    if (key) {
        UnloadStage(*key, unloads);
        m_loadedSceneNames.erase(*key);
        m_loadedSceneRoots.erase(*key);
    } else {
        // UnloadStage looks entries up without inserting, so the map can be walked here; the
        // entries are cleared afterwards because it still needs them.
        for (const auto& [scenarioId, names] : m_loadedSceneNames) {
            UnloadStage(scenarioId, unloads);
        }
        m_loadedSceneNames.clear();
        m_loadedSceneRoots.clear();
    }
    StartRoutine(CallBackAfterUnload(std::move(unloads), std::move(callback)));
}

void SceneHandler::UnloadStage(const std::string& scenarioId, Operations& unloads) {
    for (SceneRoot* root : GetAllRootsForScenario(scenarioId)) {
        engine::Destroy(root->GetGameObject());
    }
    const auto names = m_loadedSceneNames.find(scenarioId);
    if (names == m_loadedSceneNames.end()) {
        return;
    }
    for (const std::string& scene : names->second) {
        if (std::shared_ptr<engine::AsyncOperation> unload =
                engine::SceneManager::UnloadSceneAsync(scene)) {
            unloads.push_back(std::move(unload));
        }
    }
}

// The operations are taken by value, so they live in the coroutine frame and the reference held by
// the wait condition stays valid across the suspension.
engine::Routine SceneHandler::CallBackAfterLoad(Operations loads, Callback callback) {
    engine::WaitUntil loaded([&loads] { return AllDone(loads); });
    co_await loaded;
    if (callback) {
        callback();
    }
    // A zero direction lets the next scenario's first root keep its own rotation. Clearing it
    // after the callback leaves the last root's direction readable there.
    m_nextRootForward = engine::vec3::zero;
}

engine::Routine SceneHandler::CallBackAfterUnload(Operations unloads, Callback callback) {
    engine::WaitUntil unloaded([&unloads] { return AllDone(unloads); });
    co_await unloaded;
    if (callback) {
        callback();
    }
}
