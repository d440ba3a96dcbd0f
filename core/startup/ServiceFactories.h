#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/services/AnalyticsServices.h"
#include "core/services/CoreServices.h"
#include "core/services/PlayerServices.h"
#include "core/services/ServerServices.h"
#include "core/services/SettingsServices.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace QvCore {

// Platform facilities the start-up object needs that the engine does not offer yet.
class IStartupPlatform {
public:
    virtual ~IStartupPlatform() = default;
    virtual void UnloadUnusedAssets() = 0;
};

// How the start-up object makes the services it does not build itself; the program, which knows
// every subsystem, fills them in. Each factory makes its service and initialises it with the
// arguments it is given (scene interface components may be empty). Factories that add a component
// get the object to add it to. An empty factory leaves its service absent: its start-up step is
// skipped, and so are its steps in the pause, resume and quit relays. The framework's own core
// UI, input controller and connectivity manager are the exception: without a factory the
// start-up object makes the core's own.
struct ServiceFactories {
    using SceneComponent = engine::Ref<engine::Component>;
    template <class Service>
    using Plain = std::shared_ptr<Service>;
    template <class Service>
    using OnObject = engine::Ref<Service>;

    std::function<void()> initDebugger;
    std::function<Plain<Services::ISaveDataManager>(SceneComponent saveDataInterface)>
        saveDataManager;
    std::function<Plain<Services::IUseStatsManager>(Services::ISaveDataManager* saveDataManager)>
        useStatsManager;
    std::function<OnObject<Services::IAppDelegateLoudspeaker>(engine::GameObject& host)>
        appDelegateLoudspeaker;
    std::function<OnObject<Services::IDeviceSettingsManager>(engine::GameObject& host)>
        deviceSettingsManager;
    std::function<Plain<Services::ICoreUI>(SceneComponent coreUIInterface)> coreUI;
    std::function<OnObject<Services::IInputController>(engine::GameObject& host,
                                                       SceneComponent inputInterface)>
        inputController;
    std::function<Plain<Services::INetworkSettingsManager>(SceneComponent coreUIInterface)>
        networkSettingsManager;
    std::function<Plain<Services::IIDFAManager>(
        SceneComponent coreUIInterface, Services::IDeviceSettingsManager* deviceSettingsManager)>
        idfaManager;
    std::function<Plain<Services::IWebResourcesManager>()> webResourcesManager;
    std::function<Plain<Services::IClientABTestSystem>(SceneComponent serverInterface)>
        clientABTestSystem;
    std::function<Plain<Services::IServer>(SceneComponent serverInterface)> server;
    std::function<Plain<Services::IPlayerHandler>(
        Services::IServer& server, Services::IDeviceSettingsManager* deviceSettingsManager,
        Services::IClientABTestSystem* clientABTestSystem)>
        playerHandler;
    std::function<Plain<Services::IGameSettingsManager>(SceneComponent gameSettingsInterface)>
        gameSettingsManager;
    std::function<Plain<Services::IAnalyticsManager>()> analyticsManager;
    std::function<Plain<Services::IGDPRManager>(
        SceneComponent gdprInterface, Services::IDeviceSettingsManager* deviceSettingsManager)>
        gdprManager;
    // Makes the manager and has it create its attribution provider.
    std::function<Plain<Services::IAttributionManager>()> attributionManager;
    std::function<Plain<Services::ITextManager>()> textManager;
    std::function<Plain<Services::IRatingsManager>(SceneComponent ratingInterface)> ratingsManager;
    std::function<Plain<Services::IAudioManager>(SceneComponent audioInterface)> audioManager;
    std::function<OnObject<Services::IHapticsManager>(engine::GameObject& host)> hapticsManager;

    std::shared_ptr<IStartupPlatform> platform;
};

}  // namespace QvCore
