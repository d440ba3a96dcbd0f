/*
 * Times the content path from JSON scene files to live objects, and a save list to JSON and back.
 * BenchResources writes two generated scenes into a temporary folder, registers the component type
 * they use and points the resource system there, so it must exist before a scene is read. Both
 * scenes hold 1000 objects with one component each, which leaves the shape of the tree as the
 * difference between them.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Objects.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"

namespace {

// The component on each generated object. Its reflected fields cover an integer, a float, a
// string, a vector and an object reference, so a read converts several kinds of value.
class BenchItem : public engine::Behaviour {
    ENGINE_COMPONENT(BenchItem, "Bench.Item")
public:
    int m_index = 0;
    float m_weight = 1.0f;
    std::string m_label;
    engine::Vector3 m_offset{};
    engine::Ref<engine::GameObject> m_root;
    // Not reflected, so it is not part of the scene data; it gives Awake a small piece of work.
    int awakened = 0;
    static void Reflect(engine::TypeBuilder<BenchItem>& t) {
        t.Field("m_index", &BenchItem::m_index)
            .Field("m_weight", &BenchItem::m_weight)
            .Field("m_label", &BenchItem::m_label)
            .Field("m_offset", &BenchItem::m_offset)
            .Field("m_root", &BenchItem::m_root);
    }

protected:
    void Awake() override { ++awakened; }
};

// Builds one object's JSON. The index becomes both a field and the x position, and rootPath is the
// text from which the m_root reference is linked.
engine::JsonTree Item(const std::string& name, int index, const std::string& rootPath) {
    engine::JsonTree component = {{"type", "Bench.Item"},  {"m_index", index},
                                  {"m_weight", 0.5},       {"m_label", name},
                                  {"m_offset", {1, 2, 3}}, {"m_root", rootPath}};
    // The explicit array() keeps the components a list even though there is just one.
    return {{"name", name},
            {"transform", {{"position", {index, 0, 1}}}},
            {"components", engine::JsonTree::array({component})}};
}

// `roots` roots, each with `children` children that have `grandchildren` children; every object
// has one component that refers to its root.
engine::JsonTree SceneJson(int roots, int children, int grandchildren) {
    // Objects are numbered parent first. With 4 children of 5 leaves, Root0 is 0, its Child0 is 1
    // and that child's leaves are 2 to 6; each root takes 1 + 4 + 20 = 25 numbers, so Root1 is 25.
    engine::JsonTree objects = engine::JsonTree::array();
    int index = 0;
    for (int r = 0; r < roots; ++r) {
        const std::string rootName = "Root" + std::to_string(r);
        engine::JsonTree root = Item(rootName, index++, rootName);
        root["children"] = engine::JsonTree::array();
        for (int c = 0; c < children; ++c) {
            engine::JsonTree child = Item("Child" + std::to_string(c), index++, rootName);
            child["children"] = engine::JsonTree::array();
            for (int g = 0; g < grandchildren; ++g) {
                child["children"].push_back(Item("Leaf" + std::to_string(g), index++, rootName));
            }
            // Moved in only once its own children are complete, which avoids copying the subtree.
            root["children"].push_back(std::move(child));
        }
        objects.push_back(std::move(root));
    }
    return {{"objects", std::move(objects)}};
}

// A resource folder with the deep scene "Deep" (40 x 4 x 5 + ... = 1000 objects) and the flat
// scene "Flat" (1000 roots), removed when it goes.
class BenchResources {
public:
    BenchResources() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "content_bench_XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so folder holds the real path
        // afterwards. Without a folder there is nothing to measure, so the program stops.
        if (!::mkdtemp(folder.data())) {
            std::abort();
        }
        m_root = folder;
        std::filesystem::create_directories(m_root / "Scenes");
        std::ofstream(m_root / "BuildScenes.json")
            << R"({"scenes": ["Scenes/Deep", "Scenes/Flat"]})";
        // 40 roots, 160 children and 800 leaves make 1000 objects. Each stream is a temporary that
        // closes at the end of its statement, so the file is complete before a benchmark reads it.
        std::ofstream(m_root / "Scenes/Deep.json") << SceneJson(40, 4, 5).dump();
        std::ofstream(m_root / "Scenes/Flat.json") << SceneJson(1000, 0, 0).dump();
        engine::TypeRegistry::Global().Register<BenchItem>();
        engine::Resources::SetRootFolder(m_root);
    }
    ~BenchResources() { std::filesystem::remove_all(m_root); }
    const std::filesystem::path& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

const char* SceneName(const benchmark::State& state) {
    return state.range(0) == 0 ? "Deep" : "Flat";
}

// Reading a scene file into detached objects: parse, build, link references.
void BM_ReadSceneFile(benchmark::State& state) {
    // Declared before the engine, so the folder is removed only after the engine is gone.
    BenchResources resources;
    engine::Engine engine(engine::EngineOptions{std::make_unique<engine::SteppedClock>(0.02)});
    const std::string path = std::string("Scenes/") + SceneName(state);
    std::size_t roots = 0;
    for (auto _ : state) {
        // The content is local to the pass, so the time includes destroying the detached objects
        // as well as building them.
        engine::Result<engine::SceneContent> content =
            engine::ReadSceneFile(resources.Root(), path);
        roots = content->roots.size();
    }
    // 40 for the deep scene and 1000 for the flat one.
    state.counters["roots"] = static_cast<double>(roots);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ReadSceneFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A single-mode load of the 1000-object scene done at a frame's end: read, attach, wake every
// object, and destroy the previous copy.
void BM_LoadAndWakeScene(benchmark::State& state) {
    BenchResources resources;
    engine::Engine engine(engine::EngineOptions{std::make_unique<engine::SteppedClock>(0.02)});
    for (auto _ : state) {
        // This only requests the load; the work happens in the RunFrame that follows, so both
        // calls belong in the timed pass.
        engine::SceneManager::LoadScene(SceneName(state));
        engine.RunFrame();
    }
    // Counted after the last pass: 1000 means one copy is alive, while a larger figure would mean
    // that earlier copies had stayed.
    state.counters["objects"] = static_cast<double>(engine::FindObjectsOfType<BenchItem>().size());
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadAndWakeScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Wraps the vector in a reflected type, which is what ToJson and FromJson work through.
struct SavedList {
    std::vector<int> savedList;
    static void Reflect(engine::TypeBuilder<SavedList>& t) {
        t.Field("savedList", &SavedList::savedList);
    }
};

// A save-data list of 1000 integers to JSON text and back.
void BM_RecordListRoundTrip(benchmark::State& state) {
    SavedList list;
    for (int i = 0; i < 1000; ++i) {
        // The values run from 0 to 36963, so the numbers in the text vary from one to five digits.
        list.savedList.push_back(i * 37);
    }
    for (auto _ : state) {
        const std::string text = engine::ToJson(list);
        benchmark::DoNotOptimize(engine::FromJson<SavedList>(text));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RecordListRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
