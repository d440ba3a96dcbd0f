/*
 * Builds one set of fake services around a single call log and wraps them in the factories that
 * start-up calls. Each factory logs its creation first and then returns a fake, so the log shows
 * the order in which start-up asked for services. Plain services are shared objects made up front,
 * which lets a test change or inspect the very instance in use, while component services are added
 * to the host object that start-up passes in. Where a factory is given other services, the logged
 * text tells whether they were the expected ones.
 */
#include "core/startup/FakeServices.h"

namespace core_test {

// All fakes get the same log pointer, which keeps calls from different services in one sequence.
// The log is not owned and must outlive them.
FakeServices::FakeServices(CallLog* callLog)
    : log(callLog),
      saveData(std::make_shared<MemorySaveData>(callLog)),
      useStats(std::make_shared<FakeUseStats>(callLog)),
      deviceSettings(std::make_shared<FakeDeviceSettings>()),
      coreUI(std::make_shared<FakeCoreUI>(callLog)),
      network(std::make_shared<FakeNetwork>()),
      idfa(std::make_shared<FakeIDFA>(callLog)),
      webResources(std::make_shared<FakeWebResources>()),
      server(std::make_shared<FakeServer>(callLog)),
      clientAB(std::make_shared<FakeClientAB>()),
      playerHandler(std::make_shared<FakePlayerHandler>()),
      gameSettings(std::make_shared<FakeGameSettings>(callLog)),
      analytics(std::make_shared<FakeAnalytics>(callLog)),
      gdpr(std::make_shared<FakeGDPR>(callLog)),
      attribution(std::make_shared<FakeAttribution>(callLog)),
      text(std::make_shared<FakeText>()),
      ratings(std::make_shared<FakeRatings>(callLog)),
      audio(std::make_shared<FakeAudio>(callLog)),
      platform(std::make_shared<FakePlatform>(callLog)) {}

// The lambdas capture this, so the FakeServices object must stay alive and in place for as long as
// the returned factories can be called. Calling a factory twice gives the same shared fake again,
// but a new component where a host is passed.
QvCore::ServiceFactories FakeServices::Factories() {
    using SceneComponent = QvCore::ServiceFactories::SceneComponent;
    QvCore::ServiceFactories factories;
    factories.initDebugger = [this] { log->Add("Debugger.Init"); };
    factories.saveDataManager = [this](SceneComponent) {
        log->Add("SaveDataManager.Create");
        return saveData;
    };
    factories.useStatsManager = [this](Services::ISaveDataManager* manager) {
        // Compares addresses, so the log says "(saveData)" just when start-up passes on the very
        // save manager it got from the factory above. Another manager or null gives "(?)" and
        // fails an exact log comparison.
        log->Add(manager == saveData.get() ? "UseStatsManager.Create(saveData)"
                                           : "UseStatsManager.Create(?)");
        return useStats;
    };
    factories.appDelegateLoudspeaker = [this](engine::GameObject& host) {
        log->Add("AppDelegateLoudspeaker.Create");
        // The component belongs to the host object, so what goes back is a Ref to it and not
        // shared ownership. Each call adds a separate relay.
        return engine::Ref<Services::IAppDelegateLoudspeaker>(host.AddComponent<FakeRelay>(log));
    };
    factories.deviceSettingsManager = [this](engine::GameObject& host) {
        log->Add("DeviceSettingsManager.Create");
        // The component is new but the settings behind it are the shared ones, so a test can
        // change them through deviceSettings.
        return engine::Ref<Services::IDeviceSettingsManager>(
            host.AddComponent<FakeDeviceSettingsManager>(deviceSettings));
    };
    factories.coreUI = [this](SceneComponent) {
        log->Add("CoreUI.Create");
        return coreUI;
    };
    factories.inputController = [this](engine::GameObject& host, SceneComponent) {
        log->Add("QvInputController.Create");
        return engine::Ref<Services::IInputController>(host.AddComponent<FakeInputController>());
    };
    factories.networkSettingsManager = [this](SceneComponent) {
        log->Add("NetworkSettingsManager.Create");
        return network;
    };
    factories.idfaManager = [this](SceneComponent, Services::IDeviceSettingsManager* device) {
        // The device manager is a component made during start-up, with no stored instance to
        // compare against, so this checks just that one was given.
        log->Add(device ? "QvIDFAManager.Create(device)" : "QvIDFAManager.Create(?)");
        return idfa;
    };
    factories.webResourcesManager = [this] {
        log->Add("WebResourcesManager.Create");
        return webResources;
    };
    factories.clientABTestSystem = [this](SceneComponent) {
        log->Add("ClientABTestSystem.Create");
        return clientAB;
    };
    factories.server = [this](SceneComponent) {
        log->Add("Server.Create");
        return server;
    };
    factories.playerHandler = [this](Services::IServer& forServer,
                                     Services::IDeviceSettingsManager* device,
                                     Services::IClientABTestSystem* system) {
        // The server and the A/B system must be the fakes held here, while the device manager need
        // only be present. One wrong argument turns the entry into "(?)".
        const bool complete = &forServer == server.get() && device && system == clientAB.get();
        log->Add(complete ? "PlayerHandler.Create(server,device,ab)" : "PlayerHandler.Create(?)");
        return playerHandler;
    };
    factories.gameSettingsManager = [this](SceneComponent) {
        log->Add("GameSettingsManager.Create");
        return gameSettings;
    };
    factories.analyticsManager = [this] {
        log->Add("AnalyticsManager.Create");
        return analytics;
    };
    factories.gdprManager = [this](SceneComponent, Services::IDeviceSettingsManager* device) {
        log->Add(device ? "GDPRManager.Create(device)" : "GDPRManager.Create(?)");
        return gdpr;
    };
    factories.attributionManager = [this] {
        log->Add("AttributionManager.Create");
        return attribution;
    };
    factories.textManager = [this] {
        log->Add("TextManager.Create");
        return text;
    };
    factories.ratingsManager = [this](SceneComponent) {
        log->Add("RatingsManager.Create");
        return ratings;
    };
    factories.audioManager = [this](SceneComponent) {
        log->Add("AudioManager.Create");
        return audio;
    };
    factories.hapticsManager = [this](engine::GameObject& host) {
        log->Add("HapticsManager.Create");
        return engine::Ref<Services::IHapticsManager>(host.AddComponent<FakeHaptics>(log));
    };
    // The platform is handed over as an object and not through a factory, so it leaves no Create
    // entry in the log.
    factories.platform = platform;
    return factories;
}

}  // namespace core_test
