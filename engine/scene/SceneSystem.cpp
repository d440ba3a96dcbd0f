/*
 * Takes scene load and unload requests during a frame and carries them out in EndFrame. A load
 * passes through Prepare, which reads the content, and Activate, which creates the scene, attaches
 * the objects and wakes them. A load that may not activate yet waits in m_held between the two and
 * is tried again at later frame ends. Scenes are kept by handle between steps, since a scene can
 * be gone by the time its request is reached.
 */
#include "engine/scene/SceneSystem.h"

#include "engine/log/Log.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Scene.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Progress of a load whose content has been read but which has not been activated yet.
constexpr float kLoadedProgress = 0.9f;

Scene* FindScene(std::uint64_t handle) {
    for (const auto& scene : Engine::Current().GetScenes()) {
        if (scene->GetHandle() == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

}  // namespace

SceneSystem::SceneSystem() = default;
SceneSystem::~SceneSystem() = default;

// A failed read stores an empty list, so the file is not tried again: the error is logged once,
// and later loads miss by name until SetBuildList supplies a list.
const BuildSceneList& SceneSystem::GetBuildList() {
    if (!m_buildList) {
        Result<BuildSceneList> list = BuildSceneList::ReadFile(Resources::GetRootFolder());
        if (!list) {
            Log::Error("Scenes: no build list: " + list.ErrorText());
        }
        m_buildList = list ? std::move(*list) : BuildSceneList();
    }
    return *m_buildList;
}

std::shared_ptr<AsyncOperation> SceneSystem::RequestLoad(std::string_view name, LoadSceneMode mode,
                                                         bool allowActivation) {
    const BuildSceneList& list = GetBuildList();
    const int index = list.IndexOf(name);
    if (index < 0) {
        Log::Error("Scenes: '" + std::string(name) + "' is not on the build list");
        return nullptr;
    }
    Request request;
    request.scene = list.GetScenes()[static_cast<std::size_t>(index)];
    request.buildIndex = index;
    request.mode = mode;
    request.operation = std::make_shared<AsyncOperation>();
    request.operation->SetAllowSceneActivation(allowActivation);
    m_requests.push_back(std::move(request));
    return m_requests.back().operation;
}

std::shared_ptr<AsyncOperation> SceneSystem::RequestUnload(Scene& scene) {
    if (!m_unloading.insert(scene.GetHandle()).second) {
        return nullptr;
    }
    Request request;
    request.unload = true;
    request.scene.name = scene.GetName();
    // If a Single load destroys the scene first, Unload finds nothing for this handle and still
    // finishes the operation.
    request.sceneHandle = scene.GetHandle();
    request.operation = std::make_shared<AsyncOperation>();
    m_requests.push_back(std::move(request));
    return m_requests.back().operation;
}

bool SceneSystem::IsUnloading(const Scene& scene) const {
    return m_unloading.contains(scene.GetHandle());
}

void SceneSystem::EndFrame() {
    std::vector<Request> held = std::move(m_held);
    m_held.clear();
    for (Request& request : held) {
        if (request.operation->GetAllowSceneActivation()) {
            Activate(request);
        } else {
            m_held.push_back(std::move(request));
        }
    }
    // Handlers run by the loop may queue more requests, so it walks a local vector. Requests
    // queued while held loads activate above are picked up here; those queued during the loop
    // below wait for the next EndFrame.
    std::vector<Request> requests = std::move(m_requests);
    m_requests.clear();
    for (Request& request : requests) {
        if (request.unload) {
            Unload(request);
            continue;
        }
        Prepare(request);
        if (!request.content) {
            continue;
        }
        if (request.operation->GetAllowSceneActivation()) {
            Activate(request);
        } else {
            m_held.push_back(std::move(request));
        }
    }
}

void SceneSystem::Prepare(Request& request) {
    Result<SceneContent> content = ReadBuildScene(request.scene, Resources::GetRootFolder());
    if (!content) {
        Log::Error("Scene '" + request.scene.name + "' failed to load: " + content.ErrorText());
        request.operation->Fail(content.ErrorText());
        return;
    }
    request.content = std::move(*content);
    request.operation->SetProgress(kLoadedProgress);
}

void SceneSystem::Activate(Request& request) {
    Engine& engine = Engine::Current();
    Scene& scene = engine.CreateScene(request.scene.name, request.buildIndex);
    scene.SetPath(request.scene.path);
    const std::uint64_t handle = scene.GetHandle();
    if (request.mode == LoadSceneMode::Single) {
        // Handles are collected first because destroying a scene would disturb the walk over
        // GetScenes; each is looked up again before it is destroyed.
        std::vector<std::uint64_t> others;
        for (const auto& loaded : engine.GetScenes()) {
            if (loaded->GetHandle() != handle) {
                others.push_back(loaded->GetHandle());
            }
        }
        engine.SetActiveScene(scene);
        engine.GetTime().levelLoadTime = engine.GetTime().time;
        for (const std::uint64_t other : others) {
            m_unloading.erase(other);
            if (Scene* doomed = FindScene(other)) {
                engine.DestroyScene(*doomed);
            }
        }
    }
    // With all roots attached before the first wakes, waking code can find objects of later roots.
    // The references are tested below because one root's waking may destroy another.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(request.content->roots.size());
    for (std::unique_ptr<GameObject>& root : request.content->roots) {
        roots.emplace_back(Lifecycle::AttachTree(std::move(root), scene, nullptr, false));
    }
    request.content.reset();
    for (const Ref<GameObject>& root : roots) {
        if (root && root->IsActiveInHierarchy()) {
            Lifecycle::Wake(*root);
        }
    }
    // Waking may have destroyed the new scene, leaving `scene` dangling; the event is then
    // skipped, but the operation still finishes.
    if (FindScene(handle)) {
        SceneManager::SceneLoaded().Raise(scene, request.mode);
    }
    request.operation->Finish();
}

void SceneSystem::Unload(Request& request) {
    m_unloading.erase(request.sceneHandle);
    if (Scene* scene = FindScene(request.sceneHandle)) {
        Engine::Current().DestroyScene(*scene);
    }
    request.operation->Finish();
}

}  // namespace engine
