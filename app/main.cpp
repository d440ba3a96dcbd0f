/*
 * Turns the command line into one run of the game and the run into an exit code: 2 for a refused
 * command line, 1 when the game cannot be set up or a requested screenshot fails, otherwise the
 * engine's own code. Options are checked before any engine exists. The data folder is set before
 * the preferences store is made, and the store stays bound until RunGame has returned and its
 * local engine is gone.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/render/RenderSetup.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/BuildSceneList.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/time/Clock.h"

namespace {

std::unique_ptr<engine::Clock> MakeClock(const app::Options& options) {
    // A given frame time, say 0.02, makes each frame count as that many seconds however long it
    // really takes; without one the game follows real time.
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
    engine::RenderSystem* render = app::PrepareGame(engine, options);
    // The first scene is loaded only after PrepareGame has handed back a render system, since the
    // second test is skipped on null.
    if (!render || !app::LoadFirstScene(options.scene)) {
        return 1;
    }
    // Runs until the window is closed, a signal arrives or the frames are done; the quit
    // sequence writes the save buckets, and the store is committed to disk here.
    const int exitCode = engine.Run(options.frames);
    app::ShutDownGame();
    preferences.Save();
    // The preferences are already saved here, so a failed screenshot changes the exit code to 1
    // but loses no progress. The render pointer is used while the engine is still in scope.
    if (options.screenshot && !WriteScreenshot(*render, *options.screenshot)) {
        return 1;
    }
    return exitCode;
}

// The names of the build's scenes, read from the resources next to the program.
std::vector<std::string> BuildSceneNames() {
    const auto list = engine::BuildSceneList::ReadFile(engine::LocateResourceRoot());
    if (!list) {
        std::fprintf(stderr, "crateloft: the build's scene list cannot be read: %s\n",
                     list.ErrorText().c_str());
        return {};
    }
    return list->GetNames();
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

    // The scene list is read only when a scene was named, so an ordinary start does not depend on
    // it. An unreadable list arrives as an empty set of names.
    if (options.scene) {
        const std::string error = app::CheckSceneOption(options, BuildSceneNames());
        if (!error.empty()) {
            std::fprintf(stderr, "crateloft: %s\n", error.c_str());
            return 2;
        }
    }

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
