/*
 * Measures what tweens add to a frame and what it costs to start and kill one. Each benchmark
 * makes its own engine with a TweenSystem and creates its objects before timing starts, so the
 * loops contain only the work under test. The per-frame benchmarks report one item per tween and
 * frame.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

// The stepped clock is built with 1/60 s, so tween progress per frame does not depend on how fast
// the machine runs the loop.
std::unique_ptr<engine::Engine> MakeEngine() {
    auto engine = std::make_unique<engine::Engine>(
        engine::EngineOptions{std::make_unique<engine::SteppedClock>(1.0 / 60.0)});
    engine->AddSystem<engine::TweenSystem>();
    return engine;
}

// One frame with `range(0)` looping position tweens playing, one per object.
void BM_FrameWithLoopingMoves(benchmark::State& state) {
    auto engine = MakeEngine();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform* target = engine::GameObject::Create("moving")->GetTransform();
        // Without loops a one-second move would end after about 60 frames of 1/60 s, and the later
        // iterations would time objects at rest.
        engine::Tweens::MoveTo(target, {1, 2, 3}, 1.0f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // These frames run untimed, which keeps the work of the tweens' first frames out of the
    // result.
    engine->RunFrames(2);
    for (auto _ : state) {
        engine->RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithLoopingMoves)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame with `range(0)` lids flying along a three-point path at resolution 10.
void BM_FrameWithPathMoves(benchmark::State& state) {
    auto engine = MakeEngine();
    const int count = static_cast<int>(state.range(0));
    const std::vector<engine::Vector3> points{{0, 0, 0}, {2, 5, 1}, {4, 0, 2}};
    for (int i = 0; i < count; ++i) {
        engine::Transform* target = engine::GameObject::Create("lid")->GetTransform();
        // One pass of 0.6 s takes about 36 frames, so this tween too has to loop to stay busy.
        engine::Tweens::MovePath(target, points, 0.6f).SetLoops(-1);
    }
    engine->RunFrames(2);
    for (auto _ : state) {
        engine->RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithPathMoves)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Starting a punch, killing it and the frame that removes it (one idle object).
void BM_StartAndKillPunch(benchmark::State& state) {
    auto engine = MakeEngine();
    engine::Transform* target = engine::GameObject::Create("container")->GetTransform();
    for (auto _ : state) {
        engine::TweenHandle handle =
            engine::Tweens::PunchScale(target, {-0.1f, 0.1f, -0.1f}, 0.35f, 1, 1.0f);
        handle.Kill();
        // The frame belongs in the loop because it removes the killed tween; without it, dead
        // tweens would pile up over the iterations.
        engine->RunFrame();
    }
}
BENCHMARK(BM_StartAndKillPunch);

}  // namespace
