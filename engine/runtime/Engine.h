#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/runtime/BehaviourRegistry.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {

class GameObject;
class Scene;

struct EngineOptions {
    std::unique_ptr<Clock> clock;  // a RealClock when empty
    int maximumFixedStepsPerFrame = 8;
};

// Owns the scenes (and the persistent one), the behaviours' frame lists, the routines, the
// time and the plugged-in systems, and runs frames. One engine at a time: it is the current
// one from construction to destruction. Main thread only.
//
// A frame: BeginFrame; fixed steps (pending Starts, FixedUpdate, systems' FixedStep, routines
// waiting for a fixed step) while the accumulated scaled time holds one, at most
// maximumFixedStepsPerFrame (the rest is dropped); pending Starts, Update, routines, systems'
// AfterUpdate, LateUpdate; Render; routines waiting for the end of the frame; deferred
// destruction; systems' EndFrame.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void RunFrame();
    void RunFrames(int count);
    // Frames until a quit is requested (or maxFrames have run, when >= 0), paced to the target
    // frame rate on a real clock; then the quit sequence. Returns the exit code.
    int Run(int maxFrames = -1);

    void RequestQuit(int exitCode = 0);
    bool IsQuitRequested() const { return m_quitRequested; }
    bool IsQuitting() const { return m_quitting; }
    // OnApplicationQuit to every live behaviour, then every scene destroyed. Once.
    void Quit();

    // Application events reach every live behaviour, only on a real change.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    void SetFocused(bool focused);
    bool HasFocus() const { return m_focused; }

    TimeState& GetTime() { return m_time; }
    Clock& GetClock() { return *m_clock; }
    // Real seconds since start-up, read from the clock now.
    double RealtimeNow() const;
    std::uint64_t GetAnalyticsSessionId() const { return m_analyticsSessionId; }
    BehaviourRegistry& GetBehaviours() { return m_behaviours; }
    RoutineScheduler& GetRoutines() { return m_routines; }

    Scene& CreateScene(std::string name, int buildIndex = -1);
    // Destroys every root of the scene (with callbacks) and forgets it.
    void DestroyScene(Scene& scene);
    Scene* GetActiveScene() const { return m_activeScene; }
    void SetActiveScene(Scene& scene);
    Scene& GetPersistentScene() { return *m_persistentScene; }
    const std::vector<std::unique_ptr<Scene>>& GetScenes() const { return m_scenes; }
    void MoveToPersistentScene(GameObject& root);
    // Every object of the loaded scenes (persistent last) in hierarchy order, until visit
    // answers false.
    void VisitLoadedObjects(const std::function<bool(GameObject&)>& visit) const;

    void QueueDestroy(Object& object, double delaySeconds);

    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;

private:
    struct PendingDestroy {
        Ref<Object> object;
        double dueTime;
    };

    void AdvanceTime();
    void RunFixedSteps();
    void RunDeferredDestruction();
    void DestroyAllScenes();
    void PaceFrame(double frameStart);
    // A frame callback of every started behaviour whose class declares it (`declared`, a
    // DeclaredCallback bit) / an event to every live one, each guarded.
    template <class Call>
    void CallStarted(const char* callback, std::uint16_t declared, Call call);
    template <class Call>
    void CallLive(const char* callback, Call call);
    template <class Call>
    void ForEachSystem(Call call);

    std::unique_ptr<Clock> m_clock;
    TimeState m_time;
    double m_clockStart = 0.0;
    double m_fixedAccumulator = 0.0;
    BehaviourRegistry m_behaviours;
    RoutineScheduler m_routines{m_time};
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistentScene;
    Scene* m_activeScene = nullptr;
    std::vector<PendingDestroy> m_pendingDestroy;
    bool m_quitRequested = false;
    bool m_quitting = false;
    bool m_quitDone = false;
    int m_exitCode = 0;
    bool m_paused = false;
    bool m_focused = true;
    std::uint64_t m_analyticsSessionId;
};

template <class T, class... Args>
T& Engine::AddSystem(Args&&... args) {
    static_assert(std::is_base_of_v<EngineSystem, T>);
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *system;
    m_systems.push_back(std::move(system));
    return added;
}

template <class T>
T* Engine::GetSystem() const {
    for (const auto& system : m_systems) {
        if (auto* typed = dynamic_cast<T*>(system.get())) {
            return typed;
        }
    }
    return nullptr;
}

}  // namespace engine
