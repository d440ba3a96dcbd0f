#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContentTypes.h"
#include "app/EngineSetup.h"
#include "app/Services.h"
#include "core/device/DesktopPlugins.h"
#include "core/facade/Umbrella.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/StartupScene.h"
#include "engine/device/DeviceSystem.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSetup.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Font.h"

namespace {

std::unique_ptr<engine::Clock> MakeClock(const app::Options& options) {
    if (options.frameSeconds) {
        return std::make_unique<engine::SteppedClock>(*options.frameSeconds);
    }
    return std::make_unique<engine::RealClock>();
}

bool WriteScreenshot(engine::RenderSystem& render, const std::string& path) {
    engine::PixelImage frame;
    if (!render.CaptureFrame(frame)) {
        std::fprintf(stderr, "crateloft: no frame was drawn for %s\n", path.c_str());
        return false;
    }
    return engine::WritePng(path, frame);
}

int RunGame(const app::Options& options, engine::PreferencesStore& preferences) {
    engine::Engine engine(engine::EngineOptions{MakeClock(options)});
    engine::RenderSystem* render = app::AddEngineSystems(engine, options);
    if (!render) {
        return 1;
    }
    engine.GetTime().targetFrameRate = 60;
    QvCore::Device::DesktopPlugins::Install(engine.AddSystem<engine::DeviceSystem>());
    QvCore::Bootstrap::SetServiceFactories(app::MakeServiceFactories());
    app::RegisterContentTypes(engine::TypeRegistry::Global());
    QvCore::RegisterStartupScene();
    if (!engine::SceneManager::LoadScene(0)) {
        engine::Log::Error("the first scene of the build list cannot be loaded");
        return 1;
    }
    const int exitCode = engine.Run(options.frames);
    QvCore::Umbrella::Reset();
    preferences.Save();
    if (options.screenshot && !WriteScreenshot(*render, *options.screenshot)) {
        return 1;
    }
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed =
        app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "crateloft: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }

    engine::Font::SetDefaultFile(engine::Resources::GetRootFolder() / "Fonts/DejaVuSans.ttf");
    if (options.dataDir) {
        engine::Paths::SetDataFolder(*options.dataDir);
    }

    // The device's preferences store, written when the run ends.
    engine::PreferencesStore preferences;
    engine::Preferences::Bind(&preferences);
    const int exitCode = RunGame(options, preferences);
    engine::Preferences::Unbind();
    return exitCode;
}
