// Speed and heap use of the codecs on save-file and server-reply sized inputs.
// Heap figures count C++ allocations (operator new) only: zlib's own state (about 256 KB per
// deflate stream, 40 KB per inflate stream) comes from malloc and is not included.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

#include "engine/codec/Base64.h"
#include "engine/codec/Gzip.h"
#include "engine/codec/JsonParse.h"

namespace {

// Shared by the replaced operators new and delete and by HeapCounter. They are atomic because code
// on more than one thread may allocate; the plain counts need no ordering between them, hence the
// relaxed updates.
std::atomic<std::int64_t> g_allocations{0};
std::atomic<std::int64_t> g_bytesInUse{0};
// The highest g_bytesInUse seen since HeapCounter::Start last set it; the other counters run on
// for the whole process.
std::atomic<std::int64_t> g_peakBytes{0};
std::atomic<std::int64_t> g_totalBytes{0};

// Each block carries its size in front, so every form of delete can count it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Asks malloc for the header plus the requested bytes, stores the size in front and returns the
// address just past it. With a 16-byte header, a request for 100 bytes takes 116 and the caller
// gets block + 16. The header is as long as the strictest ordinary alignment, so the returned
// address stays aligned for such types. A request for zero bytes still gets a block of its own.
void* CountedAllocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    const auto bytes = static_cast<std::int64_t>(size);
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_totalBytes.fetch_add(bytes, std::memory_order_relaxed);
    const std::int64_t inUse = g_bytesInUse.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::int64_t peak = g_peakBytes.load(std::memory_order_relaxed);
    // Raises the peak without a lock. A failed exchange reloads peak with the current value, so
    // the loop ends once this thread's figure is stored or another thread has stored one at least
    // as high.
    while (inUse > peak && !g_peakBytes.compare_exchange_weak(peak, inUse)) {
    }
    return block + kHeader;
}

void CountedFree(void* pointer) {
    // Deleting null is legal and has no header to read.
    if (pointer == nullptr) {
        return;
    }
    // Steps back to the address malloc returned. This holds only for pointers from
    // CountedAllocate, so the operators new and delete must be replaced together.
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    g_bytesInUse.fetch_sub(static_cast<std::int64_t>(*reinterpret_cast<std::size_t*>(block)),
                           std::memory_order_relaxed);
    std::free(block);
}

// Reports heap figures to the benchmark library as differences from the values noted in Start, so
// memory that was already held, such as the cached JSON texts, is not charged to the measured
// code.
class HeapCounter : public benchmark::MemoryManager {
public:
    void Start() override {
        m_startAllocations = g_allocations.load();
        m_startTotal = g_totalBytes.load();
        m_startInUse = g_bytesInUse.load();
        // The peak restarts from what is in use now; otherwise an earlier, hungrier benchmark
        // would hide this one's peak.
        g_peakBytes.store(m_startInUse);
    }
    // The pointer form only forwards, so both ways of calling Stop fill in the same figures.
    void Stop(Result* result) override { Stop(*result); }
    void Stop(Result& result) override {
        result.num_allocs = g_allocations.load() - m_startAllocations;
        result.total_allocated_bytes = g_totalBytes.load() - m_startTotal;
        // With 1000 bytes in use at Start and a peak of 1500, this reports 500.
        result.max_bytes_used = g_peakBytes.load() - m_startInUse;
        result.net_heap_growth = g_bytesInUse.load() - m_startInUse;
    }

private:
    std::int64_t m_startAllocations = 0;
    std::int64_t m_startTotal = 0;
    std::int64_t m_startInUse = 0;
};

// A save-file or reply-like JSON document of at least `size` bytes.
std::string JsonDocument(std::size_t size) {
    // A fixed seed gives the same document in each run, so timings and the compression ratio can
    // be compared.
    std::mt19937 random(5);
    std::string text = R"({"version":3,"player":"a1b2c3","items":[)";
    // The size is tested before an item is added, so the text ends at the first item that reaches
    // the limit and may pass it by part of an item, plus the two closing brackets.
    for (int i = 0; text.size() < size; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += R"({"object_id":"item_)" + std::to_string(i) + R"(","level":)" +
                std::to_string(random() % 100) + R"(,"score":)" +
                std::to_string(random() % 100000) + "." + std::to_string(random() % 100) +
                R"(,"owned":true,"updated_on":)" + std::to_string(1700000000000 + random()) +
                R"(,"tags":["shelf","pour"]})";
    }
    return text + "]}";
}

// Built on the first call and kept until the program ends. The byte views taken in the benchmarks
// point into this string, so it must outlive them.
const std::string& Json64K() {
    static const std::string text = JsonDocument(64 << 10);
    return text;
}

const std::string& Json1M() {
    static const std::string text = JsonDocument(1 << 20);
    return text;
}

void BM_GzipCompress64K(benchmark::State& state) {
    const engine::ByteView data = engine::AsBytes(Json64K());
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::GzipCompress(data));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
    // Input size over compressed size, so a higher figure means better compression. The extra
    // compression runs after the timed loop.
    state.counters["ratio"] =
        static_cast<double>(data.size()) / static_cast<double>(engine::GzipCompress(data)->size());
}
BENCHMARK(BM_GzipCompress64K);

void BM_GzipCompressorReused64K(benchmark::State& state) {
    const engine::ByteView data = engine::AsBytes(Json64K());
    // One compressor serves all iterations, so its set-up is left out of the timed loop;
    // BM_GzipCompress64K calls the free function on the same data for comparison.
    engine::GzipCompressor compressor;
    for (auto _ : state) {
        benchmark::DoNotOptimize(compressor.Compress(data));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_GzipCompressorReused64K);

void BM_GzipCompressorReusedSmallSave(benchmark::State& state) {
    // The same short text as in BM_GzipCompressSmallSave. With so little to compress, the fixed
    // cost of a call weighs most, and the gap between the two shows what reuse saves.
    const std::string save = R"({"coins":1520,"level":42,"sound":true,"music":false})";
    engine::GzipCompressor compressor;
    for (auto _ : state) {
        benchmark::DoNotOptimize(compressor.Compress(engine::AsBytes(save)));
    }
}
BENCHMARK(BM_GzipCompressorReusedSmallSave);

void BM_GzipCompressSmallSave(benchmark::State& state) {
    const std::string save = R"({"coins":1520,"level":42,"sound":true,"music":false})";
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::GzipCompress(engine::AsBytes(save)));
    }
}
BENCHMARK(BM_GzipCompressSmallSave);

void BM_GzipDecompress64K(benchmark::State& state) {
    // The input is compressed once, untimed, and the view of the result's bytes stays valid for
    // the whole loop.
    const engine::Bytes gzip = *engine::GzipCompress(engine::AsBytes(Json64K()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::GzipDecompress(gzip));
    }
    // Throughput is counted in decompressed bytes, which makes it comparable with the compression
    // figures.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Json64K().size()));
}
BENCHMARK(BM_GzipDecompress64K);

void BM_Base64Encode64K(benchmark::State& state) {
    const engine::ByteView data = engine::AsBytes(Json64K());
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Base64Encode(data));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_Base64Encode64K);

void BM_Base64Decode64K(benchmark::State& state) {
    const std::string text = engine::Base64Encode(engine::AsBytes(Json64K()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Base64Decode(text));
    }
    // Counts the Base64 characters read, four for every three bytes produced, so this rate is
    // about a third higher than one counted in decoded bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Base64Decode64K);

void BM_JsonParseServerRule1M(benchmark::State& state) {
    const std::string& text = Json1M();
    for (auto _ : state) {
        engine::Result<engine::JsonTree> tree = engine::ParseJson(text);
        if (!tree) {
            state.SkipWithError(tree.ErrorText().c_str());
        }
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseServerRule1M)->Unit(benchmark::kMillisecond);

void BM_JsonParseNlohmannOrdered1M(benchmark::State& state) {
    const std::string& text = Json1M();
    for (auto _ : state) {
        // Calls the tree type's own parser on the text that BM_JsonParseServerRule1M gives to
        // engine::ParseJson, so the difference is the cost of going through the engine's function.
        benchmark::DoNotOptimize(engine::JsonTree::parse(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseNlohmannOrdered1M)->Unit(benchmark::kMillisecond);

void BM_JsonParseNlohmannUnordered1M(benchmark::State& state) {
    const std::string& text = Json1M();
    for (auto _ : state) {
        // The library's default type keeps object keys sorted instead of in document order.
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseNlohmannUnordered1M)->Unit(benchmark::kMillisecond);

// The initialiser runs during static initialisation, so the counter is registered before the
// benchmarks run. The counter is static because the library keeps only its address.
const int g_heapCounterInstalled = [] {
    static HeapCounter counter;
    benchmark::RegisterMemoryManager(&counter);
    return 0;
}();

}  // namespace

// These replacements must stand at global scope to take effect for the whole program. Both forms
// of new share one block layout, so each delete below can release a block through CountedFree.
void* operator new(std::size_t size) {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return CountedAllocate(size);
}
void operator delete(void* pointer) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer) noexcept {
    CountedFree(pointer);
}
// The size passed in is not needed: the header already holds it, and the unsized forms have
// nothing else to go by.
void operator delete(void* pointer, std::size_t) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    CountedFree(pointer);
}
