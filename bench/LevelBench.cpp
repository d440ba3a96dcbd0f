#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <cstdint>

#include "BenchFolder.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "support/GameSession.h"
#include "support/LevelPlayer.h"

// A whole level of the game, headless on a stepped clock, played by touch by the scripted player
// from the start of play until the finish button shows, every container poured full: how many
// simulated frames a second of this machine's time runs, and the process's peak resident memory.

namespace {

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

// Level indexes: the second level (3 x 2 shelf) and the last one (two grids, nine containers).
void BM_PlayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::uint64_t frames = 0;
    int containers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchFolder device;
        auto session = std::make_unique<testing_support::GameSession>(device.Path());
        if (!session->BootThroughSplash(10.0, level)) {
            state.SkipWithError("the game did not boot");
            return;
        }
        testing_support::LevelPlayer player(session->Player());
        state.ResumeTiming();

        const std::uint64_t first = engine::Time::FrameCount();
        if (!player.WaitForPlay()) {
            state.SkipWithError(player.LastFailure().c_str());
            return;
        }
        const testing_support::LevelOutcome outcome = player.ShelveUntilFinishOffered(true);
        if (!outcome.failure.empty()) {
            state.SkipWithError(outcome.failure.c_str());
            return;
        }
        frames += engine::Time::FrameCount() - first;
        containers += outcome.containersPlaced;

        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_level"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["containers_per_level"] =
        benchmark::Counter(containers, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(BM_PlayLevel)->Arg(1)->Arg(9)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
