/*
 * Builds the framework services at wake and hands them to the Umbrella facade, one Init step after
 * another. Most steps follow one pattern: take a factory from the installed set, skip the step if
 * it is empty, keep the result in a member and register it. Core UI, input and network settings
 * fall back to built-in classes instead. Later steps use members filled by earlier ones, so the
 * order in RunStartupSequence is part of the contract. SetServiceFactories must be called before
 * the component wakes.
 */
#include "core/startup/Bootstrap.h"

#include "core/connectivity/NetworkSettingsManager.h"
#include "core/events/CoreEvents.h"
#include "core/facade/Umbrella.h"
#include "core/input/QvInputController.h"
#include "core/ui/CoreUI.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"

namespace QvCore {
namespace {

// A function-local static is built on first use, so the factories can be installed even during
// static initialisation.
ServiceFactories& InstalledFactories() {
    static ServiceFactories s_factories;
    return s_factories;
}

}  // namespace

void Bootstrap::SetServiceFactories(ServiceFactories factories) {
    InstalledFactories() = std::move(factories);
}

// A new scene field must be added to this list too, or copies lose its value.
Bootstrap::Bootstrap(const Bootstrap& other)
    : Utils::BaseBehaviour(other),
      m_coreUIInterface(other.m_coreUIInterface),
      m_inputInterface(other.m_inputInterface),
      m_serverInterface(other.m_serverInterface),
      m_saveDataInterface(other.m_saveDataInterface),
      m_adsInterface(other.m_adsInterface),
      m_audioInterface(other.m_audioInterface),
      m_gdprInterface(other.m_gdprInterface),
      m_gameSettingsInterface(other.m_gameSettingsInterface),
      m_ratingInterface(other.m_ratingInterface),
      m_crossPromotionInterface(other.m_crossPromotionInterface),
      m_gameCoreInterface(other.m_gameCoreInterface),
      m_splashInterface(other.m_splashInterface),
      m_sceneExecutionOrder(other.m_sceneExecutionOrder) {}

void Bootstrap::Awake() {
    // The return matters as much as the destroy: going on would build a second set of services and
    // register them over the first.
    if (s_instance) {
        engine::Destroy(GetGameObject());
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
    RunStartupSequence();
}

// Save data and device settings come early because later factories receive them. InitCore and
// InitGameCore must precede InitSplash, since the splash's Initialise uses both parts of the
// facade. The scene objects come last, when every service step has run.
void Bootstrap::RunStartupSequence() {
    m_platform = InstalledFactories().platform;
    InitDebugger();
    InitSaveData();
    InitAppDelegateLoudspeaker();
    InitDeviceSettingsManager();
    InitCoreUI();
    InitInput();
    InitNetworkManager();
    InitIDFAManager();
    InitWebResourcesManager();
    InitCore();
    InitGameCore();
    InitServer();
    InitGameSettings();
    InitAnalytics();
    InitGDPR();
    InitAttribution();
    InitLocalisation();
    InitSplash();
    InitAds();
    InitCrossPromotion();
    InitAppDelegateLoudspeaker();
    InitRating();
    InitAudio();
    InitHaptics();
    InitSceneExecutionOrder();
}

engine::GameObject* Bootstrap::CreatePersistentObject(const std::string& name,
                                                      bool besideStartupObject) {
    // With a parent the new object becomes a sibling of the start-up object; a null parent, also
    // the case when the start-up object has none, puts it at the root.
    engine::Transform* parent = besideStartupObject ? GetTransform()->GetParent() : nullptr;
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::DontDestroyOnLoad(object);
    return object;
}

void Bootstrap::InitDebugger() {
    if (const auto& factory = InstalledFactories().initDebugger) {
        factory();
    }
}

void Bootstrap::InitSaveData() {
    const ServiceFactories& factories = InstalledFactories();
    if (factories.saveDataManager) {
        m_saveDataManager = factories.saveDataManager(m_saveDataInterface);
    }
    // The stats manager takes the save manager as a plain pointer, null when no save factory is
    // installed, so it has to be made second.
    if (factories.useStatsManager) {
        m_useStatsManager = factories.useStatsManager(m_saveDataManager.get());
    }
}

// Runs twice in the sequence. Each run makes a new object and adds a subscription, while
// m_appDelegateLoudspeaker refers to the latest relay only.
void Bootstrap::InitAppDelegateLoudspeaker() {
    const auto& factory = InstalledFactories().appDelegateLoudspeaker;
    if (!factory) {
        return;
    }
    m_appDelegateLoudspeaker = factory(*CreatePersistentObject("AppDelegateLoudspeaker", false));
    if (!m_appDelegateLoudspeaker) {
        return;
    }
    m_appDelegateLoudspeaker->SetReadyForMessages();
    Events::Event<>& warning = m_appDelegateLoudspeaker->ReceivedMemoryWarning();
    // The handler captures this directly; the subscription is held in a member, so it ends with
    // this component.
    m_memoryWarningSubscriptions.emplace_back(
        warning, warning.Subscribe([this] { HandleRecievedMemoryWarning(); }));
}

void Bootstrap::InitDeviceSettingsManager() {
    if (const auto& factory = InstalledFactories().deviceSettingsManager) {
        m_deviceSettingsManager = factory(*CreatePersistentObject("DeviceSettingsManager", true));
    }
}

// The core UI always gets an implementation: the installed factory's, or the built-in one when
// none is installed.
void Bootstrap::InitCoreUI() {
    const auto& factory = InstalledFactories().coreUI;
    m_coreUI =
        factory ? factory(m_coreUIInterface) : UI::CoreUI::CreateForStartup(m_coreUIInterface);
}

void Bootstrap::InitInput() {
    if (!m_inputInterface) {
        return;
    }
    const auto& factory = InstalledFactories().inputController;
    engine::GameObject* object = engine::GameObject::Create("QvInputController");
    m_inputController = factory ? factory(*object, m_inputInterface)
                                : Input::QvInputController::AddTo(*object, m_inputInterface);
    engine::DontDestroyOnLoad(object);
}

void Bootstrap::InitNetworkManager() {
    const auto& factory = InstalledFactories().networkSettingsManager;
    m_networkSettingsManager =
        factory ? factory(m_coreUIInterface)
                : Connectivity::NetworkSettingsManager::CreateForStartup(m_coreUIInterface);
}

void Bootstrap::InitIDFAManager() {
    if (const auto& factory = InstalledFactories().idfaManager) {
        // The device settings pointer is null when that earlier step had no factory.
        m_idfaManager = factory(m_coreUIInterface, m_deviceSettingsManager.Get());
    }
}

void Bootstrap::InitWebResourcesManager() {
    if (const auto& factory = InstalledFactories().webResourcesManager) {
        m_webResourcesManager = factory();
    }
}

void Bootstrap::InitCore() {
    // Runs after the steps that fill these members. Services without a factory are passed on
    // empty.
    Umbrella::InitialiseCoreUmbrella(m_saveDataManager, m_useStatsManager, m_deviceSettingsManager,
                                     m_localPushNotificationManager, m_coreUI,
                                     m_networkSettingsManager, m_webResourcesManager,
                                     m_inputController, m_idfaManager);
    if (m_idfaManager) {
        m_idfaManager->SetExistingTrackingEnabled();
    }
}

// Crosses from the component to the delegate interface by dynamic_cast, which gives null for an
// empty field or a component that lacks the interface; both end in an empty reference.
engine::Ref<engine::GameObject> Bootstrap::GetCanvasObject() const {
    auto* delegate = dynamic_cast<Services::ICoreUIDelegate*>(m_coreUIInterface.Get());
    engine::Component* canvas = delegate ? delegate->GetCanvas() : nullptr;
    return canvas ? canvas->GetGameObject() : nullptr;
}

// Made without a factory, so the game-core part of the facade is there for the splash, which
// registers with the load manager.
void Bootstrap::InitGameCore() {
    m_loadManager = std::make_shared<QvGameCore::LoadGame::QvLoadManager>();
    m_loadManager->Initialise(m_gameCoreInterface, GetCanvasObject());
    Umbrella::InitialiseGameCoreUmbrella(m_loadManager);
}

void Bootstrap::InitServer() {
    const ServiceFactories& factories = InstalledFactories();
    // Without a server factory the whole step is skipped, the A/B test system included.
    if (!factories.server) {
        return;
    }
    // Made before the player handler, which receives it and may get null.
    if (factories.clientABTestSystem) {
        m_clientABTestSystem = factories.clientABTestSystem(m_serverInterface);
    }
    m_server = factories.server(m_serverInterface);
    // The handler takes the server by reference, so it is made only when the factory really
    // returned one.
    if (m_server && factories.playerHandler) {
        m_playerHandler = factories.playerHandler(*m_server, m_deviceSettingsManager.Get(),
                                                  m_clientABTestSystem.get());
    }
    Umbrella::InitialiseServerUmbrella(m_server, m_clientABTestSystem, m_playerHandler);
}

void Bootstrap::InitGameSettings() {
    if (const auto& factory = InstalledFactories().gameSettingsManager) {
        m_gameSettingsManager = factory(m_gameSettingsInterface);
        Umbrella::InitialiseGameSettingsUmbrella(m_gameSettingsManager);
    }
}

void Bootstrap::InitAnalytics() {
    if (const auto& factory = InstalledFactories().analyticsManager) {
        m_analyticsManager = factory();
        Umbrella::InitialiseAnalyticsUmbrella(m_analyticsManager);
    }
}

void Bootstrap::InitGDPR() {
    if (const auto& factory = InstalledFactories().gdprManager) {
        m_gdprManager = factory(m_gdprInterface, m_deviceSettingsManager.Get());
        Umbrella::InitialiseGDPRUmbrella(m_gdprManager);
    }
}

void Bootstrap::InitAttribution() {
    if (const auto& factory = InstalledFactories().attributionManager) {
        m_attributionManager = factory();
        Umbrella::InitialiseAttributionUmbrella(m_attributionManager);
    }
}

void Bootstrap::InitLocalisation() {
    if (const auto& factory = InstalledFactories().textManager) {
        m_textManager = factory();
        Umbrella::InitialiseLocalisationUmbrella(m_textManager);
    }
}

void Bootstrap::InitSplash() {
    // Looks on this object only and replaces whatever the scene had set.
    m_splashInterface = GetComponent<Services::ISplashScreen>();
    if (m_splashInterface) {
        m_splashInterface->Initialise();
    } else {
        // Listeners still get their completion event without a splash; false tells them none was
        // shown, where a finished splash sends true.
        Events::CoreEvents::SendOnSplashScreenCompleted(false);
    }
}

// Only the facade part is set up here; no service object is made or kept.
void Bootstrap::InitAds() {
    Umbrella::InitialiseAdsUmbrella();
}

void Bootstrap::InitCrossPromotion() {
    Umbrella::InitialiseCrossPromotionUmbrella();
}

void Bootstrap::InitRating() {
    if (const auto& factory = InstalledFactories().ratingsManager) {
        m_ratingsManager = factory(m_ratingInterface);
        Umbrella::InitialiseRatingUmbrella(m_ratingsManager);
    }
}

void Bootstrap::InitAudio() {
    if (const auto& factory = InstalledFactories().audioManager) {
        m_audioManager = factory(m_audioInterface);
        Umbrella::InitialiseAudioUmbrella(m_audioManager);
    }
}

void Bootstrap::InitHaptics() {
    if (const auto& factory = InstalledFactories().hapticsManager) {
        // The haptics component lives on its own persistent object, so the member is a reference
        // and not an owning pointer.
        m_hapticsManager = factory(*CreatePersistentObject("Haptics", true));
        Umbrella::InitialiseHapticsUmbrella(m_hapticsManager);
    }
}

// An empty entry is logged and passed over without stopping the rest: with three entries and the
// middle one empty, 0 and 2 are switched on and the error names entry 1.
void Bootstrap::InitSceneExecutionOrder() {
    for (std::size_t i = 0; i < m_sceneExecutionOrder.size(); ++i) {
        if (engine::GameObject* object = m_sceneExecutionOrder[i].Get()) {
            object->SetActive(true);
        } else {
            engine::Log::Error("Bootstrap: entry " + std::to_string(i) +
                               " of the scene execution order is empty: skipped");
        }
    }
}

}  // namespace QvCore
