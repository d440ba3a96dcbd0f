/*
 * Times the engine's per-frame overhead and the cost of making and destroying objects. Both
 * benchmarks use the same near-empty behaviour, so the figures reflect the engine's bookkeeping
 * more than game code. A stepped clock gives each frame 1/60 s, whatever the frame really costs.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/object/Objects.h"
#include "engine/routine/Waits.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Clock.h"

namespace {

class IdleBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(IdleBehaviour, "Bench.IdleBehaviour")
public:
    int updates = 0;
    void Update() override { ++updates; }
    // Never finishes: it suspends until a later frame and loops, so the number of live routines
    // stays constant while frames are timed.
    engine::Routine WaitForever() {
        for (;;) {
            co_await engine::WaitForFrame{};
        }
    }
};

std::unique_ptr<engine::Engine> MakeEngine() {
    return std::make_unique<engine::Engine>(
        engine::EngineOptions{std::make_unique<engine::SteppedClock>(1.0 / 60.0)});
}

// One frame with `range(0)` behaviours, each with one live routine waiting a frame.
void BM_FrameWithIdleBehavioursAndRoutines(benchmark::State& state) {
    auto engine = MakeEngine();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* behaviour = engine::GameObject::Create("idle")->AddComponent<IdleBehaviour>();
        behaviour->StartRoutine(behaviour->WaitForever());
    }
    // Two untimed frames get the first-frame work of the new behaviours and routines out of the
    // way.
    engine->RunFrames(2);
    for (auto _ : state) {
        engine->RunFrame();
    }
    // Should equal the behaviour count; a lower figure would mean that routines ended and the
    // frames did less work than intended.
    state.counters["routines"] = static_cast<double>(engine->GetRoutines().GetLiveCount());
}
BENCHMARK(BM_FrameWithIdleBehavioursAndRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating `range(0)` objects with a behaviour each, then destroying them at the frame's end.
void BM_CreateAndDestroyObjects(benchmark::State& state) {
    auto engine = MakeEngine();
    const int count = static_cast<int>(state.range(0));
    // Sized once outside the loop, so the vector's own allocation is not timed.
    std::vector<engine::GameObject*> objects(count);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            objects[i] = engine::GameObject::Create("object");
            objects[i]->AddComponent<IdleBehaviour>();
        }
        for (engine::GameObject* object : objects) {
            engine::Destroy(object);
        }
        // Destroyed objects go at the end of this frame, so it must be in the timed pass; it also
        // leaves the next pass without the previous objects.
        engine->RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateAndDestroyObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
