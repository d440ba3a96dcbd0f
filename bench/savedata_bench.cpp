// Speed of a save bucket's write and read, step by step (JSON, gzip, Base64, the preferences
// store), and of the framework's JSON reader and writer against nlohmann-json on one 1 MiB
// document.
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"

#include <filesystem>
#include <random>
#include <string>

#include "core/json/JsonSerializer.h"
#include "core/savedata/KeyListBucket.h"
#include "core/utils/Compression.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Gzip.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"

namespace {

using bench::BenchFolder;

namespace fs = std::filesystem;
using engine::JsonTree;
using QvCore::SaveData::BucketBase;
using QvCore::SaveData::KeyListBucket;
using QvCore::Utils::JsonSerializer;

// Also the count that the read benchmarks expect back: any other number is reported as an error.
constexpr int kBucketValues = 1000;
const std::string kVersion = "1.0.0.1";

// The values' kinds as the game stores them: ints, longs as text, floats, texts, list records.
JsonTree MixedValue(int i, std::mt19937& random) {
    // Cycling on the index gives 200 values of each kind in a bucket of 1000.
    switch (i % 5) {
        case 0:
            return static_cast<int>(random() % 100000);
        case 1:
            // The generator adds at most 4294967295, so the number keeps its 13 digits. It is
            // stored as a string, not as a JSON number.
            return std::to_string(1700000000000LL + random());
        case 2:
            // Narrowing to float before widening keeps the float's rounding error in the double: 1
            // / 7 becomes 0.14285714924..., not 0.14285714285..., so the writer has long decimals
            // to print.
            return static_cast<double>(static_cast<float>(random() % 10000) / 7.0f);
        case 3:
            return "item_" + std::to_string(random() % 5000) + "_caf\xC3\xA9";
        default:
            // This stays a string that happens to hold JSON; it is not parsed into a tree. Its
            // inner quotes must therefore be escaped when the bucket is encoded.
            return R"({"savedList":["hat_)" + std::to_string(i) + R"(","cap","scarf"]})";
    }
}

std::vector<std::string> BucketKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kBucketValues; ++i) {
        keys.push_back("key_" + std::to_string(i));
    }
    return keys;
}

std::unique_ptr<KeyListBucket> FilledBucket() {
    auto bucket = std::make_unique<KeyListBucket>("BUCKET_BENCH", BucketKeys());
    // The fixed seed makes every call fill an equal bucket, so the sizes taken from Texts() also
    // hold for benchmarks that fill their own.
    std::mt19937 random(11);
    for (int i = 0; i < kBucketValues; ++i) {
        bucket->SetValue(bucket->GetKeys()[static_cast<std::size_t>(i)], MixedValue(i, random));
    }
    return bucket;
}

// The bucket's values as the JSON tree that is written (its keys are unique already).
JsonTree ValuesTree(const BucketBase& bucket) {
    JsonTree values = JsonTree::object();
    // Appending to the member container directly skips the search for an existing key that
    // inserting through the ordered object would do, which would make filling it quadratic. A
    // repeated key would simply be stored twice.
    auto& members = values.get_ref<JsonTree::object_t&>();
    for (const auto& [key, value] : bucket.GetData()) {
        members.emplace_back(key, value);
    }
    return values;
}

// One bucket at each stage of being written. The single-step benchmarks take the stage they need
// as input, so no earlier step enters their work.
struct BucketTexts {
    std::string json;
    engine::Bytes gzip;
    std::string base64;
    std::string record;
};

const BucketTexts& Texts() {
    // Built on the first call and kept for the whole run. The record comes from the bucket itself
    // through BuildCompressedData, not from the base64 member above it.
    static const BucketTexts s_texts = [] {
        BucketTexts texts;
        std::unique_ptr<KeyListBucket> bucket = FilledBucket();
        texts.json = *JsonSerializer::JsonEncode(ValuesTree(*bucket));
        texts.gzip = *engine::GzipCompress(engine::AsBytes(texts.json));
        texts.base64 = engine::Base64Encode(texts.gzip);
        texts.record = *bucket->BuildCompressedData(kVersion);
        return texts;
    }();
    return s_texts;
}

void ReportSizes(benchmark::State& state) {
    state.counters["json_bytes"] = static_cast<double>(Texts().json.size());
    state.counters["record_bytes"] = static_cast<double>(Texts().record.size());
}

void BM_BucketWrite_Json(benchmark::State& state) {
    std::unique_ptr<KeyListBucket> bucket = FilledBucket();
    for (auto _ : state) {
        // The tree is rebuilt in every iteration, so the time covers copying the values into it as
        // well as encoding.
        benchmark::DoNotOptimize(JsonSerializer::JsonEncode(ValuesTree(*bucket)));
    }
    ReportSizes(state);
}
BENCHMARK(BM_BucketWrite_Json)->Unit(benchmark::kMicrosecond);

void BM_BucketWrite_Gzip(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::GzipCompress(engine::AsBytes(Texts().json)));
    }
}
BENCHMARK(BM_BucketWrite_Gzip)->Unit(benchmark::kMicrosecond);

void BM_BucketWrite_Base64(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Base64Encode(Texts().gzip));
    }
}
BENCHMARK(BM_BucketWrite_Base64)->Unit(benchmark::kMicrosecond);

// JSON, gzip, Base64 and the record's JSON: what one changed bucket costs at a save point.
void BM_BucketWrite_WholeRecord(benchmark::State& state) {
    std::unique_ptr<KeyListBucket> bucket = FilledBucket();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bucket->BuildCompressedData(kVersion));
    }
    ReportSizes(state);
}
BENCHMARK(BM_BucketWrite_WholeRecord)->Unit(benchmark::kMicrosecond);

// The record into the store and one durable commit (SQLite, synced), as a pause writes it.
void BM_BucketWrite_Preferences(benchmark::State& state) {
    // Declared first so that it is destroyed last, after the store whose file lies in it.
    BenchFolder folder;
    engine::PreferencesStore store(folder.Path() / "preferences.db");
    std::string record = Texts().record;
    int round = 0;
    for (auto _ : state) {
        // Round 1 ends the record with a brace, round 2 with a space, round 3 with a brace again.
        // The length never changes, and nothing here reads the text back as a record.
        record.back() = (++round % 2) ? '}' : ' ';  // a changed text each round
        store.SetString("BUCKET_BENCH", record);
        if (!store.Save()) {
            state.SkipWithError("the store did not save");
        }
    }
}
BENCHMARK(BM_BucketWrite_Preferences)->Unit(benchmark::kMicrosecond);

// Record text to values: the record's JSON, Base64, gunzip, the values' JSON.
void BM_BucketRead_WholeRecord(benchmark::State& state) {
    for (auto _ : state) {
        engine::Result<BucketBase::Data> data = BucketBase::ReadRecord(Texts().record);
        // Only the number of values is checked, not their contents, which keeps the check's share
        // of the timed work small.
        if (!data || data->size() != kBucketValues) {
            state.SkipWithError("the record did not read back");
        }
        benchmark::DoNotOptimize(data);
    }
    ReportSizes(state);
}
BENCHMARK(BM_BucketRead_WholeRecord)->Unit(benchmark::kMicrosecond);

// This step and the two after it start from prepared data, so each is timed alone: Base64 to gzip
// bytes, gzip bytes to JSON text, JSON text to a tree. Parsing the record's own outer JSON is
// timed only within the whole read.
void BM_BucketRead_Base64(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Base64Decode(Texts().base64));
    }
}
BENCHMARK(BM_BucketRead_Base64)->Unit(benchmark::kMicrosecond);

void BM_BucketRead_Gunzip(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::GzipDecompress(Texts().gzip));
    }
}
BENCHMARK(BM_BucketRead_Gunzip)->Unit(benchmark::kMicrosecond);

void BM_BucketRead_Json(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonSerializer::JsonDecode(Texts().json));
    }
}
BENCHMARK(BM_BucketRead_Json)->Unit(benchmark::kMicrosecond);

// A start: the store opened from its file and the bucket loaded from its record.
void BM_BucketRead_FromStore(benchmark::State& state) {
    BenchFolder folder;
    {
        // The inner block destroys this store before the loop, so the timed stores open a file
        // that already holds the record.
        engine::PreferencesStore store(folder.Path() / "preferences.db");
        store.SetString("BUCKET_BENCH", Texts().record);
        store.Save();
    }
    for (auto _ : state) {
        engine::PreferencesStore store(folder.Path() / "preferences.db");
        // LoadFromDisk is given no store, so the binding has to be in place before it runs.
        engine::Preferences::Bind(&store);
        // The key list is empty, so the 1000 values counted below have to come from the stored
        // record.
        KeyListBucket bucket("BUCKET_BENCH", {});
        bucket.LoadFromDisk();
        if (bucket.GetData().size() != kBucketValues) {
            state.SkipWithError("the bucket did not load");
        }
        // Preferences was handed the address of a store local to this iteration, so it must be
        // unbound before that store is destroyed.
        engine::Preferences::Unbind();
    }
}
BENCHMARK(BM_BucketRead_FromStore)->Unit(benchmark::kMicrosecond);

// A document of at least `size` bytes that both readers accept: objects of texts (some escaped,
// some not ASCII), 32- and 64-bit integers, decimals, flags, nulls and nested arrays.
std::string JsonDocument(std::size_t size) {
    std::mt19937 random(5);
    std::string text = R"({"version":3, "player":"a1b2c3", "items":[)";
    // The size is tested before each item, so items are always whole and the text may pass the
    // wanted size by up to one item and the closing brackets. A size no larger than the opening
    // text gives an empty but valid array.
    for (int i = 0; text.size() < size; ++i) {
        if (i > 0) {
            text += ", ";
        }
        // Raw literals leave the backslash escapes in the document itself, so the readers have to
        // decode them. The compiler may choose the order of the random() calls within this
        // expression, so another compiler may place the numbers differently.
        text += R"({"object_id":"item_)" + std::to_string(i) + R"(", "level":)" +
                std::to_string(random() % 100) + R"(, "score":)" +
                std::to_string(random() % 100000) + "." + std::to_string(random() % 100) +
                R"(, "owned":true, "updated_on":)" + std::to_string(1700000000000 + random()) +
                R"(, "title":"Caf\u00e9 \"shelf\" \u2605 )" + std::to_string(random() % 1000) +
                R"(", "note":null, "tags":["shelf", "pour", 7, 0.25], "place":{"x":1.5, "y":-2}})";
    }
    return text + "]}";
}

const std::string& Json1M() {
    // The shift gives 1048576 bytes, the least length of the text.
    static const std::string text = JsonDocument(1 << 20);
    return text;
}

const JsonTree& Tree1M() {
    // Parsed once and shared, so both writers encode the very same tree, including its member
    // order.
    static const JsonTree tree = *JsonSerializer::JsonDecode(Json1M());
    return tree;
}

void BM_Json1M_Decode_JsonSerializer(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<JsonTree> tree = JsonSerializer::JsonDecode(Json1M());
        if (!tree) {
            state.SkipWithError("the document did not parse");
        }
        benchmark::DoNotOptimize(tree);
    }
    // Gives a rate in bytes per second, counted on the input text.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Json1M().size()));
}
BENCHMARK(BM_Json1M_Decode_JsonSerializer)->Unit(benchmark::kMillisecond);

void BM_Json1M_Decode_NlohmannOrdered(benchmark::State& state) {
    for (auto _ : state) {
        // On malformed input parse throws, where JsonDecode gives an empty optional, so there is
        // no result to test here.
        benchmark::DoNotOptimize(JsonTree::parse(Json1M()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Json1M().size()));
}
BENCHMARK(BM_Json1M_Decode_NlohmannOrdered)->Unit(benchmark::kMillisecond);

void BM_Json1M_Decode_NlohmannUnordered(benchmark::State& state) {
    for (auto _ : state) {
        // The default nlohmann::json keeps members in a std::map sorted by key, so the difference
        // from the ordered run comes from the object container.
        benchmark::DoNotOptimize(nlohmann::json::parse(Json1M()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Json1M().size()));
}
BENCHMARK(BM_Json1M_Decode_NlohmannUnordered)->Unit(benchmark::kMillisecond);

void BM_Json1M_Encode_JsonSerializer(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::string> text = JsonSerializer::JsonEncode(Tree1M());
        bytes = text->size();
        benchmark::DoNotOptimize(text);
    }
    // The rate counts the text written, whose length can differ from the source document's because
    // spacing and escapes are not carried over by the tree.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_Json1M_Encode_JsonSerializer)->Unit(benchmark::kMillisecond);

void BM_Json1M_Encode_Nlohmann(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Tree1M().dump(-1, ' ', true);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_Json1M_Encode_Nlohmann)->Unit(benchmark::kMillisecond);

void BM_Json1M_EncodePretty_JsonSerializer(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonSerializer::JsonEncode(Tree1M(), true));
    }
}
BENCHMARK(BM_Json1M_EncodePretty_JsonSerializer)->Unit(benchmark::kMillisecond);

void BM_Json1M_EncodePretty_Nlohmann(benchmark::State& state) {
    for (auto _ : state) {
        // Here the indent is three spaces per level, with the same ASCII escaping as in the
        // compact run. Neither pretty run sets a byte rate, so compare them by time per iteration.
        benchmark::DoNotOptimize(Tree1M().dump(3, ' ', true));
    }
}
BENCHMARK(BM_Json1M_EncodePretty_Nlohmann)->Unit(benchmark::kMillisecond);

}  // namespace
