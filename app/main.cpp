#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/QuitOnSignal.h"
#include "core/facade/Umbrella.h"
#include "core/progress/ProgressManager.h"
#include "core/savedata/SaveDataManager.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/StartupScene.h"
#include "core/usestats/UseStatsManager.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/time/Clock.h"

namespace {

std::unique_ptr<engine::Clock> MakeClock(const app::Options& options) {
    if (options.frameSeconds) {
        return std::make_unique<engine::SteppedClock>(*options.frameSeconds);
    }
    return std::make_unique<engine::RealClock>();
}

// Save data, use statistics and the progress record.
void AddSaveDataServices(QvCore::ServiceFactories& factories) {
    factories.saveDataManager = &QvCore::SaveData::SaveDataManager::CreateForStartup;
    factories.useStatsManager = &QvCore::Stats::UseStatsManager::CreateForStartup;
    QvCore::Facade::ProgressManagerAccess::SetRecordFactory(
        [] { return std::make_unique<QvGameCore::Progress::ProgressManager>(); });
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
    if (!options.headless) {
        engine::Log::Warning("no window back-end yet: running headless");
    }

    if (options.dataDir) {
        engine::Paths::SetDataFolder(*options.dataDir);
    }

    engine::PreferencesStore preferences;
    engine::Preferences::Bind(&preferences);
    QvCore::ServiceFactories factories;
    AddSaveDataServices(factories);
    QvCore::Bootstrap::SetServiceFactories(std::move(factories));

    engine::Engine engine(engine::EngineOptions{MakeClock(options)});
    engine.AddSystem<app::QuitOnSignal>();
    engine.GetTime().targetFrameRate = 60;
    QvCore::BuildStartupScene(*engine.GetActiveScene());
    const int exitCode = engine.Run(options.frames);
    QvCore::Umbrella::Reset();
    engine::Preferences::Unbind();
    return exitCode;
}
