#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/gamecore/QvLoadManager.h"
#include "core/startup/ServiceFactories.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace QvCore {

// The start-up component of the first scene. At its wake the first one makes itself persistent,
// builds every framework service in a fixed order, registers each with the facade and switches on
// the scene's ordered objects; afterwards it relays pause, resume, quit and focus to the services
// in a fixed order. A later one destroys its own object and does nothing. Main thread only.
class Bootstrap final : public Utils::BaseBehaviour {
    ENGINE_COMPONENT(Bootstrap, "QvCore.Bootstrap")
public:
    // In the device's preferences store (engine::Preferences), not in a save bucket.
    static constexpr const char* PERMISSIONS_ASKED_KEY = "permissions_asked";
    static constexpr const char* STORAGE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";

    // The program's factories for the services of later subsystems, read at the wake.
    static void SetServiceFactories(ServiceFactories factories);

    Bootstrap() = default;
    // A copy carries the scene fields; it has made no services.
    Bootstrap(const Bootstrap& other);

    // Set in the scene; any may be empty.
    engine::Ref<engine::Component> m_coreUIInterface;
    engine::Ref<engine::Component> m_inputInterface;  // empty: no input controller
    engine::Ref<engine::Component> m_serverInterface;
    engine::Ref<engine::Component> m_saveDataInterface;
    engine::Ref<engine::Component> m_adsInterface;  // not read by start-up
    engine::Ref<engine::Component> m_audioInterface;
    engine::Ref<engine::Component> m_gdprInterface;
    engine::Ref<engine::Component> m_gameSettingsInterface;
    engine::Ref<engine::Component> m_ratingInterface;
    engine::Ref<engine::Component> m_crossPromotionInterface;  // not read by start-up
    engine::Ref<engine::Component> m_gameCoreInterface;
    // Overwritten at start-up with the splash component on this object.
    engine::Ref<Services::ISplashScreen> m_splashInterface;
    // Switched on in list order as the last start-up step.
    std::vector<engine::Ref<engine::GameObject>> m_sceneExecutionOrder;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

private:
    bool IsStartupObject() const { return s_instance.Get() == this; }
    void RunStartupSequence();

    void InitDebugger();
    void InitSaveData();
    void InitAppDelegateLoudspeaker();
    void InitDeviceSettingsManager();
    void InitCoreUI();
    void InitInput();
    void InitNetworkManager();
    void InitIDFAManager();
    void InitWebResourcesManager();
    void InitCore();
    void InitGameCore();
    void InitServer();
    void InitGameSettings();
    void InitAnalytics();
    void InitGDPR();
    void InitAttribution();
    void InitLocalisation();
    void InitSplash();
    void InitAds();
    void InitCrossPromotion();
    void InitRating();
    void InitAudio();
    void InitHaptics();
    void InitSceneExecutionOrder();
    void AskAndroidPermissions();
    void HandleRecievedMemoryWarning();

    // A new persistent object; beside the start-up object (same parent) when asked.
    engine::GameObject* CreatePersistentObject(const std::string& name, bool besideStartupObject);
    // The object of the canvas the core UI interface names, or empty.
    engine::Ref<engine::GameObject> GetCanvasObject() const;

    static inline engine::Ref<Bootstrap> s_instance;

    std::shared_ptr<IStartupPlatform> m_platform;
    std::shared_ptr<Services::ISaveDataManager> m_saveDataManager;
    std::shared_ptr<Services::IUseStatsManager> m_useStatsManager;
    engine::Ref<Services::IAppDelegateLoudspeaker> m_appDelegateLoudspeaker;
    engine::Ref<Services::IDeviceSettingsManager> m_deviceSettingsManager;
    std::shared_ptr<Services::ILocalPushNotificationManager> m_localPushNotificationManager;
    std::shared_ptr<Services::ICoreUI> m_coreUI;
    engine::Ref<Services::IInputController> m_inputController;
    std::shared_ptr<Services::INetworkSettingsManager> m_networkSettingsManager;
    std::shared_ptr<Services::IIDFAManager> m_idfaManager;
    std::shared_ptr<Services::IWebResourcesManager> m_webResourcesManager;
    std::shared_ptr<Services::IServer> m_server;
    std::shared_ptr<Services::IPlayerHandler> m_playerHandler;
    std::shared_ptr<Services::IClientABTestSystem> m_clientABTestSystem;
    std::shared_ptr<Services::IGameSettingsManager> m_gameSettingsManager;
    std::shared_ptr<Services::IAnalyticsManager> m_analyticsManager;
    std::shared_ptr<Services::ITextManager> m_textManager;
    std::shared_ptr<Services::IGDPRManager> m_gdprManager;
    std::shared_ptr<Services::IRatingsManager> m_ratingsManager;
    std::shared_ptr<Services::IAudioManager> m_audioManager;
    engine::Ref<Services::IHapticsManager> m_hapticsManager;
    std::shared_ptr<Services::IAttributionManager> m_attributionManager;
    std::shared_ptr<QvGameCore::LoadGame::QvLoadManager> m_loadManager;
    // One per relay made: each memory warning unloads unused assets once per subscription.
    std::vector<Events::ScopedSubscription> m_memoryWarningSubscriptions;
};

}  // namespace QvCore
