/*
 * Times single calls of the engine's math and random functions: curve evaluation, Euler and
 * quaternion conversion, slerp, smooth damping, random integers and GUIDs. Fixed inputs are
 * prepared before the timed loop, and results pass through DoNotOptimize so that the compiler
 * cannot drop the calls.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/math/Math.h"

namespace {

using namespace engine;

void BM_CurveEvaluate(benchmark::State& state) {
    std::vector<Keyframe> keys;
    for (int i = 0; i < state.range(0); ++i) {
        keys.emplace_back(float(i), float(i % 3), 0.5f, -0.5f);
    }
    const AnimationCurve curve(keys);
    const float end = float(state.range(0) - 1);
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        // With 2 keys, end is 1 and t runs 0, 0.37, 0.74, 1.11, then back to 0: one sample per
        // round lies past the last key.
        t = t < end ? t + 0.37f : 0.0f;
    }
}
BENCHMARK(BM_CurveEvaluate)->Arg(2)->Arg(16)->Arg(256);

void BM_EulerRoundTrip(benchmark::State& state) {
    Vector3 angles(10, 20, 30);
    for (auto _ : state) {
        // Each result feeds the next iteration, so the conversions form a dependent chain over
        // changing angles.
        angles = EulerAngles(Euler(angles + Vector3(0.1f)));
        benchmark::DoNotOptimize(angles);
    }
}
BENCHMARK(BM_EulerRoundTrip);

void BM_SlerpQuaternion(benchmark::State& state) {
    const Quaternion a = Euler(10, 20, 30);
    const Quaternion b = Euler(-40, 170, 5);
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Slerp(a, b, t));
        t = t < 1.0f ? t + 0.01f : 0.0f;
    }
}
BENCHMARK(BM_SlerpQuaternion);

void BM_SmoothDampVector(benchmark::State& state) {
    Vector3 current{};
    Vector3 velocity{};
    const Vector3 target(3, -4, 12);
    for (auto _ : state) {
        current = SmoothDamp(current, target, velocity, 0.3f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(current);
    }
}
BENCHMARK(BM_SmoothDampVector);

void BM_RandomRange(benchmark::State& state) {
    Random::InitState(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Random::Range(0, 1000));
    }
}
BENCHMARK(BM_RandomRange);

void BM_RandomGuid(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Random::NewGuid());
    }
}
BENCHMARK(BM_RandomGuid);

}  // namespace
