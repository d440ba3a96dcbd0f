/*
 * Builds the engine's list of systems for one of two modes. With a window, input is translated
 * from the window's SDL events and sound tries the real device; headless, rendering goes to a
 * surface of default size, input gets no SDL source and sound goes to the null backend. A window
 * that fails to open ends the set-up before input and the later systems are added, while a missing
 * sound device does not.
 */
#include "app/EngineSetup.h"

#include <cstdio>
#include <memory>

#include "app/QuitOnSignal.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSetup.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// A null window is how headless mode shows here. Otherwise the drawable size, read once at this
// point, is the size the translator starts with.
void AddInput(engine::Engine& engine, engine::WindowSystem* window) {
    if (!window) {
        engine.AddSystem<engine::InputSystem>();
        return;
    }
    const engine::Vector2Int size = window->GetWindow()->GetDrawableSize();
    engine::InputSystem& input = engine.AddSystem<engine::InputSystem>(
        std::make_unique<engine::SdlInputSource>(size.x, size.y));
    // The source may be replaced later (scripted input in tests): window events go to the
    // current one while it is the SDL translator.
    window->SetEventHandler([&input](const SDL_Event& event) {
        // The handler holds a reference to the input system, so that system must live for as long
        // as window events can arrive. With a source of another type the cast gives null and the
        // event is ignored here.
        if (auto* translator = dynamic_cast<engine::SdlInputSource*>(input.GetSource())) {
            translator->Translate(event);
        }
    });
}

std::unique_ptr<engine::AudioBackend> MakeAudioBackend(bool headless) {
    if (!headless) {
        // A failed open is logged and falls through to the null backend, so the audio system gets
        // a backend either way.
        auto device = engine::SdlMixerBackend::Open();
        if (device) {
            return std::move(*device);
        }
        engine::Log::Warning("no sound device, playing silent: " + device.ErrorText());
    }
    return std::make_unique<engine::NullAudioBackend>();
}

}  // namespace

engine::RenderSystem* AddEngineSystems(engine::Engine& engine, const Options& options) {
    engine::RenderSystem* render = nullptr;
    engine::WindowSystem* window = nullptr;
    if (options.headless) {
        // The surface is the size the interface lays out against: the screen's until a source
        // reports another.
        render = &engine::AddHeadlessRendering(engine, {engine::InputState::kDefaultScreenWidth,
                                                        engine::InputState::kDefaultScreenHeight});
    } else {
        engine::WindowOptions windowOptions;
        windowOptions.vsync = true;
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        windowOptions.hidden = options.hiddenWindow;
        auto windowed = engine::AddWindowedRendering(engine, windowOptions);
        if (!windowed) {
            std::fprintf(stderr, "crateloft: %s\n", windowed.ErrorText().c_str());
            return nullptr;
        }
        render = windowed->render;
        window = windowed->window;
    }
    AddInput(engine, window);
    engine.AddSystem<engine::UiSystem>();
    engine.AddSystem<engine::PhysicsWorld>();
    engine.AddSystem<engine::TweenSystem>();
    engine.AddSystem<engine::AudioSystem>(MakeAudioBackend(options.headless));
    engine.AddSystem<QuitOnSignal>();
    return render;
}

}  // namespace app
