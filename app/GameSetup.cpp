/*
 * Boots and tears down the game around an engine. PrepareGame adds the engine systems, then sets
 * static hooks, factories and types, and registers the start-up scene last; LoadFirstScene can
 * then enter a scene, and ShutDownGame drops the services and their factories. The hooks that need
 * settings or the screen manager are lambdas that look them up when asked, since neither has to
 * exist while the engine is being prepared.
 */
#include "app/GameSetup.h"

#include "app/ContentTypes.h"
#include "app/EngineSetup.h"
#include "app/Services.h"
#include "core/device/DesktopPlugins.h"
#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/ServiceSceneComponents.h"
#include "core/startup/StartupScene.h"
#include "engine/device/DeviceSystem.h"
#include "engine/log/Log.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/NetSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/cameras/GrabScreenFeature.h"
#include "game/levelcomplete/BankGameplayLink.h"
#include "game/levels/GameServerInterface.h"
#include "game/popups/PopUpSettings.h"
#include "game/screens/ScreenManager.h"
#include "server/ServerHosts.h"
#include "settings/GameSettings.h"
#include "toolkit/indicators/UIFollowWorldSpaceObject.h"

namespace app {

namespace {

// The render pipeline's screen grab: materials of the layers it names (TransparentFX) read the
// screen as drawn up to the transparent surfaces.
constexpr const char* kGrabScreenFeature = "Configs/RenderPipeline/GrabScreenFeature";

// A failed load is logged and the set-up goes on without the screen grab; PrepareGame still
// succeeds.
void CreateRenderFeatures(engine::RenderSystem& render) {
    const auto feature = engine::Resources::TryLoad<GrabScreenFeature>(kGrabScreenFeature);
    if (!feature) {
        engine::Log::Error("the render pipeline's screen grab cannot be loaded: " +
                           feature.ErrorText());
        return;
    }
    (*feature)->Create(render);
}

}  // namespace

engine::RenderSystem* PrepareGame(engine::Engine& engine, const Options& options) {
    // Comes first: without a render system the function returns before it touches the static hooks
    // and the global registry below.
    engine::RenderSystem* render = AddEngineSystems(engine, options);
    if (!render) {
        return nullptr;
    }
    engine.GetTime().targetFrameRate = 60;
    QvCore::Device::DesktopPlugins::Install(engine.AddSystem<engine::DeviceSystem>());
    // caFile comes from ServerHosts::FromEnvironment, the same source that MakeServiceFactories
    // hands to UseServer.
    engine.AddSystem<engine::NetSystem>(std::make_unique<engine::CurlTransport>(
        engine::CurlTransportOptions{QvServer::Server::ServerHosts::FromEnvironment().caFile}));
    QvCore::Bootstrap::SetServiceFactories(MakeServiceFactories());
    RegisterContentTypes(engine::TypeRegistry::Global());
    // The start-up object carries the game's server interface, which registers its level types.
    QvCore::SetServerInterfaceType(std::string(GameServerInterface::kTypeName));
    CreateRenderFeatures(*render);
    LinkBankToGameplay();
    QvUserInterface::PopUpSettings::SetPrivacyPolicyLinkSource([] {
        // Read again at each call, so a settings document that arrives later is picked up. Without
        // a document or its gdpr group the link is an empty string.
        const auto settings = Vorlane::GetGameSettings();
        return settings && settings->gdpr ? settings->gdpr->privacyPolicyLink : std::string();
    });
    QvGameplay::UIFollowWorldSpaceObject::InstallRootCanvasSource([]() -> engine::Canvas* {
        using QvUserInterface::ScreenManager;
        // Exist is tested before Instance, so that with no screen manager the caller gets a null
        // canvas.
        return ScreenManager::Exist() ? ScreenManager::Instance()->GetCanvas() : nullptr;
    });
    QvCore::RegisterStartupScene();
    return render;
}

// A given name is tried alone: when it cannot be loaded there is no fallback to scene 0.
bool LoadFirstScene(const std::optional<std::string>& sceneName) {
    if (sceneName) {
        if (!engine::SceneManager::LoadScene(*sceneName)) {
            engine::Log::Error("the scene '" + *sceneName + "' cannot be loaded");
            return false;
        }
        return true;
    }
    if (!engine::SceneManager::LoadScene(0)) {
        engine::Log::Error("the first scene of the build list cannot be loaded");
        return false;
    }
    return true;
}

void ShutDownGame() {
    QvCore::Umbrella::Reset();
    QvCore::Bootstrap::SetServiceFactories({});
}

}  // namespace app
