#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/EngineSystem.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/BuildSceneList.h"
#include "engine/scene/SceneSource.h"

namespace engine {

class Scene;

enum class LoadSceneMode {
    Single,    // every loaded scene but the persistent one goes; the new one becomes active
    Additive,  // joins the loaded scenes
};

// Loads and unloads scenes of the build list at the end of frames (behind the SceneManager
// facade). Requests made during a frame are done at its end, in request order: a load reads the
// scene (file or registered builder), attaches all its roots and then wakes them in order, so
// each scene is fully awake before the next request is done, and then raises the scene-loaded
// event. Main thread.
class SceneSystem final : public EngineSystem {
public:
    SceneSystem();
    ~SceneSystem() override;

    void EndFrame() override;

    // The list in use; read from the resource folder on first use when none was set.
    const BuildSceneList& GetBuildList();
    void SetBuildList(BuildSceneList list) { m_buildList = std::move(list); }

    // Null (and an error logged) when the scene is not on the build list.
    std::shared_ptr<AsyncOperation> RequestLoad(std::string_view name, LoadSceneMode mode,
                                                bool allowActivation);
    // Unloads this instance at the frame's end; null when it is already being unloaded.
    std::shared_ptr<AsyncOperation> RequestUnload(Scene& scene);
    bool IsUnloading(const Scene& scene) const;

private:
    struct Request {
        bool unload = false;
        BuildScene scene;
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::uint64_t sceneHandle = 0;
        std::shared_ptr<AsyncOperation> operation;
        std::optional<SceneContent> content;
    };

    void Prepare(Request& request);
    void Activate(Request& request);
    void Unload(Request& request);

    std::vector<Request> m_requests;
    std::vector<Request> m_held;
    std::set<std::uint64_t> m_unloading;
    std::optional<BuildSceneList> m_buildList;
};

}  // namespace engine
