/*
 * Owns the scenes, systems, time and behaviour lists, and drives them one frame at a time on the
 * thread that calls it. Run repeats RunFrame until a quit is requested or the frame limit is
 * reached, then Quit notifies behaviours and destroys the objects. Each frame advances the clock,
 * catches up on fixed steps, calls updates and routines, renders, and destroys queued objects near
 * its end. One engine may exist at a time, reached through g_currentEngine.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/CallbackGuard.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Scene.h"

namespace engine {
namespace {

Engine* g_currentEngine = nullptr;

// Absorbs rounding in summed times, both for fixed steps and for the due times of queued
// destruction.
constexpr double kFixedStepTolerance = 1e-7;
// Bounds the work when destroying objects keeps queuing more; what is left waits for the next
// frame.
constexpr int kMaximumDestroyPasses = 8;

// Sixteen hexadecimal digits fill exactly 64 bits, so the parse cannot overflow; a result of zero
// is replaced by 1.
std::uint64_t NewAnalyticsSessionId() {
    const std::string guid = Random::NewGuid();
    std::string digits;
    for (char c : guid) {
        if (c != '-' && digits.size() < 16) {
            digits.push_back(c);
        }
    }
    const std::uint64_t id = std::stoull(digits, nullptr, 16);
    return id != 0 ? id : 1;
}

// Visits a parent before its children. A false from the visitor ends the whole walk, not just this
// branch, because each level passes it up.
bool VisitTree(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    if (!visit(object)) {
        return false;
    }
    Transform* transform = object.GetTransform();
    for (std::size_t i = 0; i < transform->GetChildCount(); ++i) {
        if (!VisitTree(*transform->GetChild(i)->GetGameObject(), visit)) {
            return false;
        }
    }
    return true;
}

bool VisitScene(const Scene& scene, const std::function<bool(GameObject&)>& visit) {
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i) {
        if (!VisitTree(*scene.GetRoot(i), visit)) {
            return false;
        }
    }
    return true;
}

// Roots are gathered as Refs first, because destroying one can destroy others or change the
// scene's list; a Ref that has become empty is skipped.
void DestroyRoots(Scene& scene) {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* root : scene.GetRootGameObjects()) {
        roots.emplace_back(root);
    }
    for (const Ref<GameObject>& root : roots) {
        if (root) {
            Lifecycle::DestroyImmediate(*root);
        }
    }
}

}  // namespace

Engine::Engine(EngineOptions options)
    : m_clock(options.clock ? std::move(options.clock) : std::make_unique<RealClock>()),
      m_analyticsSessionId(NewAnalyticsSessionId()) {
    if (g_currentEngine) {
        Log::Error("Engine: only one engine may exist at a time");
        std::abort();
    }
    g_currentEngine = this;
    m_time.maximumFixedStepsPerFrame = std::max(1, options.maximumFixedStepsPerFrame);
    // Taken as the zero point, so the first frame's elapsed time counts from construction.
    m_clockStart = m_clock->Now();
    m_time.clockNow = m_clockStart;
    m_persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
    m_activeScene = &CreateScene("Untitled");
}

// Without an earlier Quit, objects are destroyed here and OnApplicationQuit is not called. Objects
// go before the systems, and the global pointer is cleared last, so destruction callbacks can
// still reach both.
Engine::~Engine() {
    if (!m_quitDone) {
        DestroyAllScenes();
    }
    m_systems.clear();
    g_currentEngine = nullptr;
}

Engine& Engine::Current() {
    if (!g_currentEngine) {
        Log::Error("Engine: no engine exists");
        std::abort();
    }
    return *g_currentEngine;
}

bool Engine::HasCurrent() {
    return g_currentEngine != nullptr;
}

void Engine::RunFrame() {
    AdvanceTime();
    ForEachSystem([](EngineSystem& system) { system.BeginFrame(); });
    RunFixedSteps();

    // Starts run before Update, so a behaviour queued before this point gets both in the same
    // frame.
    m_behaviours.RunPendingStarts();
    CallStarted("Update", kUpdateCallback, [](Behaviour& behaviour) { behaviour.Update(); });
    m_routines.RunFramePhase();
    ForEachSystem([](EngineSystem& system) { system.AfterUpdate(); });
    CallStarted("LateUpdate", kLateUpdateCallback,
                [](Behaviour& behaviour) { behaviour.LateUpdate(); });

    ForEachSystem([](EngineSystem& system) { system.Render(); });
    m_routines.RunEndOfFramePhase();
    // Comes after rendering and the end-of-frame routines, so an object queued during Update is
    // still present for both.
    RunDeferredDestruction();
    ForEachSystem([](EngineSystem& system) { system.EndFrame(); });
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

// A negative limit means no limit, and 0 runs no frame but still quits. A quit requested during a
// frame lets that frame finish.
int Engine::Run(int maxFrames) {
    for (int frame = 0; !m_quitRequested && (maxFrames < 0 || frame < maxFrames); ++frame) {
        const double frameStart = m_clock->Now();
        RunFrame();
        PaceFrame(frameStart);
    }
    Quit();
    return m_exitCode;
}

void Engine::RequestQuit(int exitCode) {
    m_quitRequested = true;
    m_exitCode = exitCode;
}

void Engine::Quit() {
    if (m_quitDone) {
        return;
    }
    // Set before the callbacks, so a Quit called from OnApplicationQuit returns at once.
    m_quitDone = true;
    m_quitting = true;
    CallLive("OnApplicationQuit", [](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
    DestroyAllScenes();
}

void Engine::SetPaused(bool paused) {
    if (paused == m_paused) {
        return;
    }
    // The flag changes before the callbacks, so they read the new state; RunFrame itself does not
    // consult it.
    m_paused = paused;
    CallLive("OnApplicationPause",
             [paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void Engine::SetFocused(bool focused) {
    if (focused == m_focused) {
        return;
    }
    m_focused = focused;
    CallLive("OnApplicationFocus",
             [focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); });
}

double Engine::RealtimeNow() const {
    return m_clock->Now() - m_clockStart;
}

Scene& Engine::CreateScene(std::string name, int buildIndex) {
    // Scenes are held by pointer, so references to them survive growth of the vector.
    m_scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    return *m_scenes.back();
}

void Engine::DestroyScene(Scene& scene) {
    if (&scene == m_persistentScene.get()) {
        Log::Error("Engine: the persistent scene cannot be destroyed");
        return;
    }
    // Marked unloaded first, so VisitLoadedObjects passes over the scene while its roots are being
    // destroyed.
    scene.SetLoaded(false);
    DestroyRoots(scene);
    std::erase_if(m_scenes, [&scene](const auto& owned) { return owned.get() == &scene; });
    // The scene is gone by now and only its address is compared. The engine keeps an active scene
    // by taking the first remaining one or creating an empty one.
    if (m_activeScene == &scene) {
        m_activeScene = m_scenes.empty() ? &CreateScene("Untitled") : m_scenes.front().get();
    }
}

void Engine::SetActiveScene(Scene& scene) {
    if (&scene != m_persistentScene.get()) {
        m_activeScene = &scene;
    }
}

void Engine::MoveToPersistentScene(GameObject& root) {
    Scene* from = root.GetScene();
    if (!from || from == m_persistentScene.get()) {
        return;
    }
    m_persistentScene->AdoptRoot(from->ReleaseRoot(&root));
}

void Engine::VisitLoadedObjects(const std::function<bool(GameObject&)>& visit) const {
    for (const auto& scene : m_scenes) {
        if (scene->IsLoaded() && !VisitScene(*scene, visit)) {
            return;
        }
    }
    VisitScene(*m_persistentScene, visit);
}

// A negative delay counts as zero, and the delay runs in scaled time, so it stands still at time
// scale 0.
void Engine::QueueDestroy(Object& object, double delaySeconds) {
    m_pendingDestroy.push_back({Ref<Object>(&object), m_time.time + std::max(0.0, delaySeconds)});
}

void Engine::AdvanceTime() {
    const double now = m_clock->Tick();
    // A clock that steps backwards gives zero elapsed time, never a negative one.
    const double elapsed = std::max(0.0, now - m_time.clockNow);
    m_time.clockNow = now;
    ++m_time.frameCount;
    m_time.unscaledDeltaTime = static_cast<float>(elapsed);
    m_time.unscaledTime = now - m_clockStart;
    // At time scale 0.5, a frame of 0.02 seconds adds 0.01 to both game time and the fixed-step
    // accumulator. The sums use the double value, not the rounded float delta.
    const double scaled = elapsed * m_time.timeScale;
    m_time.deltaTime = static_cast<float>(scaled);
    m_time.time += scaled;
    m_fixedAccumulator += scaled;
}

// Runs as many fixed steps as the accumulated time allows and carries the rest over: 0.05 seconds
// with a step of 0.02 gives two steps and leaves 0.01.
void Engine::RunFixedSteps() {
    int steps = 0;
    while (m_fixedAccumulator + kFixedStepTolerance >= m_time.fixedDeltaTime) {
        if (steps == m_time.maximumFixedStepsPerFrame) {
            // At the limit, whole steps are dropped but the fraction is kept. With a limit of 3,
            // 0.11 seconds runs three steps of 0.02, and the remaining 0.05 is cut to 0.01, so a
            // slow frame does not burden the next ones.
            m_fixedAccumulator = std::fmod(m_fixedAccumulator, m_time.fixedDeltaTime);
            break;
        }
        // Copied once, so time, systems and accumulator use the same length even if a callback
        // changes the setting.
        const float step = m_time.fixedDeltaTime;
        m_time.inFixedStep = true;
        m_time.fixedTime += step;
        ++m_time.fixedStepCount;
        m_behaviours.RunPendingStarts();
        CallStarted("FixedUpdate", kFixedUpdateCallback,
                    [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
        ForEachSystem([step](EngineSystem& system) { system.FixedStep(step); });
        m_routines.RunFixedStepPhase();
        m_time.inFixedStep = false;
        m_fixedAccumulator -= step;
        ++steps;
    }
}

void Engine::RunDeferredDestruction() {
    for (int pass = 0; pass < kMaximumDestroyPasses && !m_pendingDestroy.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& pending : m_pendingDestroy) {
            (pending.dueTime <= m_time.time + kFixedStepTolerance ? due : later)
                .push_back(std::move(pending));
        }
        // Stored before anything is destroyed, so requests made by destruction callbacks join this
        // list and the next pass can take them.
        m_pendingDestroy = std::move(later);
        if (due.empty()) {
            return;
        }
        for (const PendingDestroy& pending : due) {
            // An object destroyed since it was queued yields null here; both casts then fail and
            // the entry is dropped.
            Object* object = pending.object.Get();
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
                Lifecycle::DestroyImmediate(*gameObject);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                Lifecycle::DestroyImmediate(*component);
            }
        }
    }
}

// Empties the scenes but keeps the Scene objects; the persistent scene's roots go last.
void Engine::DestroyAllScenes() {
    for (const auto& scene : m_scenes) {
        DestroyRoots(*scene);
    }
    DestroyRoots(*m_persistentScene);
}

void Engine::PaceFrame(double frameStart) {
    if (m_clock->IsStepped() || m_time.targetFrameRate <= 0) {
        return;
    }
    const double frameLength = 1.0 / m_time.targetFrameRate;
    // At 50 frames per second a frame lasts 0.02 seconds, so one that took 0.015 sleeps for 0.005.
    // An overlong frame does not sleep, and its excess is not made up later.
    const double remaining = frameStart + frameLength - m_clock->Now();
    if (remaining > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
    }
}

template <class Call>
void Engine::CallStarted(const char* callback, std::uint16_t declared, Call call) {
    m_behaviours.ForEachStarted(declared, [&](Behaviour& behaviour) {
        detail::GuardedCallback(behaviour, callback, [&] { call(behaviour); });
    });
}

template <class Call>
void Engine::CallLive(const char* callback, Call call) {
    // Unlike CallStarted, this also reaches behaviours whose Start has not run, and it does not
    // check declared callbacks.
    m_behaviours.ForEachLive([&](Behaviour& behaviour) {
        detail::GuardedCallback(behaviour, callback, [&] { call(behaviour); });
    });
}

template <class Call>
void Engine::ForEachSystem(Call call) {
    // By index: a system may be added while the systems are being called (it joins at once).
    for (std::size_t i = 0; i < m_systems.size(); ++i) {
        call(*m_systems[i]);
    }
}

}  // namespace engine
