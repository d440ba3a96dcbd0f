/*
 * Times PreferencesStore::Save() on a file in a scratch folder, keeping the work of changing the
 * values outside the timed part. The two arguments set how many keys change and how large each
 * value is, so the runs compare many small records, many large ones and a single one. After the
 * loop the size on disk is reported next to the timings.
 */
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"

#include "engine/storage/PreferencesStore.h"

namespace {

using bench::BenchFolder;

namespace fs = std::filesystem;

std::uintmax_t SizeOr0(const fs::path& file) {
    // The error_code overload does not throw, so a file that is absent, such as the "-wal" one,
    // counts as 0 bytes.
    std::error_code error;
    std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

// One Save() committing `keys` changed values: ints (range 1 = 0) or strings of range 1 bytes,
// as save buckets write their records.
void BM_PreferencesSave(benchmark::State& state) {
    BenchFolder folder;
    if (folder.Path().empty()) {
        state.SkipWithError("no bench folder");
        return;
    }
    const fs::path file = folder.Path() / "preferences.db";
    engine::PreferencesStore store(file);
    const auto keys = static_cast<int>(state.range(0));
    const auto valueBytes = static_cast<std::size_t>(state.range(1));
    std::vector<std::string> names;
    for (int i = 0; i < keys; ++i) {
        names.push_back("BUCKET_KEY_" + std::to_string(i));
    }
    std::int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (const std::string& name : names) {
            if (valueBytes == 0) {
                store.SetInt(name, round);
            } else {
                // Neighbouring rounds use different letters, so the text differs from the one last
                // saved: round 1 fills with 'b', round 25 with 'z', round 26 with 'a'.
                store.SetString(name, std::string(valueBytes, static_cast<char>('a' + round % 26)));
            }
        }
        state.ResumeTiming();
        if (!store.Save()) {
            state.SkipWithError("Save failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * keys);
    state.counters["store_bytes"] =
        static_cast<double>(SizeOr0(file) + SizeOr0(file.string() + "-wal"));
}

BENCHMARK(BM_PreferencesSave)
    ->ArgNames({"keys", "value_bytes"})
    ->Args({100, 0})
    ->Args({100, 1024})
    ->Args({1, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
