// Scenes, templates and data assets through every content type the game registers: any text
// reads as content or fails with an error naming the place, and never throws.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/ContentTypes.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/ContentFiles.h"
#include "engine/resource/ObjectTreeReader.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneSource.h"
#include "engine/time/Clock.h"
#include "fuzz/FuzzCheck.h"

namespace {

const std::filesystem::path kResources = CRATELOFT_RESOURCE_DIR;

// One engine for the whole run, with the game's resources and types; never torn down.
void StartOnce() {
    static const bool started = [] {
        new engine::Engine(engine::EngineOptions{std::make_unique<engine::SteppedClock>(0.02)});
        engine::Resources::SetRootFolder(kResources);
        app::RegisterContentTypes(engine::TypeRegistry::Global());
        return true;
    }();
    (void)started;
}

void CheckFailureSaysWhy(bool ok, const std::string& error) {
    fuzz::Check(ok || !error.empty(), "failed content says why");
}

void ReadTemplate(const engine::JsonTree& json) {
    engine::ReadContext context("Fuzz.prefab.json");
    context.SetResourceRoot(kResources);
    engine::ObjectTreeReader reader(context);
    const std::unique_ptr<engine::GameObject> root = reader.ReadObject(json, {}, "Fuzz");
    CheckFailureSaysWhy(root && reader.LinkAll({root.get()}), context.ErrorText());
}

// Data assets are read from their file.
void ReadDataAsset(std::string_view text) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("fuzz_content_" + std::to_string(::getpid()) + ".asset.json");
    std::ofstream(file, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    const auto asset =
        engine::LoadDataAsset(engine::ResourceFile{"Fuzz", "Fuzz.asset.json", file, kResources});
    CheckFailureSaysWhy(asset.Ok(), asset.Ok() ? std::string() : asset.ErrorText());
    std::filesystem::remove(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartOnce();
    const std::string_view text = fuzz::AsText(data, size);
    const engine::Result<engine::JsonTree> json = engine::ParseContentJson(text);
    if (!json) {
        return 0;
    }
    if (json->is_object() && json->contains("type")) {
        ReadDataAsset(text);
    } else if (json->is_object() && json->contains("objects")) {
        const auto scene = engine::ReadSceneJson(*json, "Fuzz.json", kResources);
        CheckFailureSaysWhy(scene.Ok(), scene.Ok() ? std::string() : scene.ErrorText());
    } else {
        ReadTemplate(*json);
    }
    return 0;
}
