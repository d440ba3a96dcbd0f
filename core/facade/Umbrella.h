#pragma once

#include <memory>
#include <utility>

#include "core/facade/AnalyticsAccess.h"
#include "core/facade/CoreAccess.h"
#include "core/facade/GameCoreAccess.h"
#include "core/facade/PlayerAccess.h"
#include "core/facade/ServerAccess.h"
#include "core/facade/ShellAccess.h"

namespace QvCore {

// The service facade: one access object per service, registered by the start-up object. Before a
// service is registered its accessor answers with a stand-in access object (IsRegistered false)
// that gives the defaults; a registration keeps the first one and ignores any later one. The
// facade shares ownership of the plain services with the start-up object. Main thread only.
class Umbrella {
public:
    using AdsAccess = Facade::AdsAccess;
    using AnalyticsAccess = Facade::AnalyticsAccess;
    using AttributionAccess = Facade::AttributionAccess;
    using AudioAccess = Facade::AudioAccess;
    using CoreAccess = Facade::CoreAccess;
    using CrossPromotionAccess = Facade::CrossPromotionAccess;
    using GDPRAccess = Facade::GDPRAccess;
    using GameCoreAccess = Facade::GameCoreAccess;
    using GameSettingsAccess = Facade::GameSettingsAccess;
    using HapticsAccess = Facade::HapticsAccess;
    using LocalisationAccess = Facade::LocalisationAccess;
    using RatingAccess = Facade::RatingAccess;
    using ServerAccess = Facade::ServerAccess;

    // The single facade, made on first access.
    static Umbrella& Instance();
    // Drops the facade with its access objects and the services only it still holds: the end of
    // a run, after the engine has quit (and between tests).
    static void Reset();

    static AdsAccess& Ads() { return Instance().m_adsAccess.Get(); }
    static AnalyticsAccess& Analytics() { return Instance().m_analyticsAccess.Get(); }
    static AttributionAccess& Attribution() { return Instance().m_attributionAccess.Get(); }
    static AudioAccess& Audio() { return Instance().m_audioAccess.Get(); }
    static CoreAccess& Core() { return Instance().m_coreAccess.Get(); }
    static CrossPromotionAccess& CrossPromotion() {
        return Instance().m_crossPromotionAccess.Get();
    }
    static GDPRAccess& GDPR() { return Instance().m_gdprAccess.Get(); }
    static GameCoreAccess& GameCore() { return Instance().m_gameCoreAccess.Get(); }
    static GameSettingsAccess& GameSettings() { return Instance().m_gameSettingsAccess.Get(); }
    static HapticsAccess& Haptics() { return Instance().m_hapticsAccess.Get(); }
    static LocalisationAccess& Localisation() { return Instance().m_localisationAccess.Get(); }
    static RatingAccess& Rating() { return Instance().m_ratingAccess.Get(); }
    static ServerAccess& Server() { return Instance().m_serverAccess.Get(); }

    static void InitialiseAdsUmbrella();
    static void InitialiseAnalyticsUmbrella(std::shared_ptr<Services::IAnalyticsManager> manager);
    static void InitialiseAttributionUmbrella(
        std::shared_ptr<Services::IAttributionManager> manager);
    static void InitialiseAudioUmbrella(std::shared_ptr<Services::IAudioManager> manager);
    static void InitialiseCoreUmbrella(
        std::shared_ptr<Services::ISaveDataManager> saveDataManager,
        std::shared_ptr<Services::IUseStatsManager> useStatsManager,
        engine::Ref<Services::IDeviceSettingsManager> deviceSettingsManager,
        std::shared_ptr<Services::ILocalPushNotificationManager> localPushNotificationManager,
        std::shared_ptr<Services::ICoreUI> coreUI,
        std::shared_ptr<Services::INetworkSettingsManager> networkSettingsManager,
        std::shared_ptr<Services::IWebResourcesManager> webResourcesManager,
        engine::Ref<Services::IInputController> inputController,
        std::shared_ptr<Services::IIDFAManager> idfaManager);
    static void InitialiseCrossPromotionUmbrella();
    static void InitialiseGDPRUmbrella(std::shared_ptr<Services::IGDPRManager> manager);
    // Also creates the progress record.
    static void InitialiseGameCoreUmbrella(
        std::shared_ptr<QvGameCore::LoadGame::QvLoadManager> loadManager);
    static void InitialiseGameSettingsUmbrella(
        std::shared_ptr<Services::IGameSettingsManager> manager);
    static void InitialiseHapticsUmbrella(engine::Ref<Services::IHapticsManager> manager);
    static void InitialiseLocalisationUmbrella(std::shared_ptr<Services::ITextManager> manager);
    static void InitialiseRatingUmbrella(std::shared_ptr<Services::IRatingsManager> manager);
    static void InitialiseServerUmbrella(
        std::shared_ptr<Services::IServer> server,
        std::shared_ptr<Services::IClientABTestSystem> clientABTestSystem,
        std::shared_ptr<Services::IPlayerHandler> playerHandler);

private:
    // One service's access: the registered object once there is one, else the stand-in.
    template <class Access>
    class Slot {
    public:
        Access& Get() { return m_registered ? *m_registered : m_standIn; }
        template <class... Services>
        void Register(Services&&... services) {
            if (!m_registered) {
                m_registered = std::make_unique<Access>(std::forward<Services>(services)...);
                m_registered->m_registered = true;
            }
        }

    private:
        std::unique_ptr<Access> m_registered;
        Access m_standIn;
    };

    Umbrella() = default;
    static std::unique_ptr<Umbrella>& Storage();

    Slot<AdsAccess> m_adsAccess;
    Slot<AnalyticsAccess> m_analyticsAccess;
    Slot<AttributionAccess> m_attributionAccess;
    Slot<AudioAccess> m_audioAccess;
    Slot<CoreAccess> m_coreAccess;
    Slot<CrossPromotionAccess> m_crossPromotionAccess;
    Slot<GDPRAccess> m_gdprAccess;
    Slot<GameCoreAccess> m_gameCoreAccess;
    Slot<GameSettingsAccess> m_gameSettingsAccess;
    Slot<HapticsAccess> m_hapticsAccess;
    Slot<LocalisationAccess> m_localisationAccess;
    Slot<RatingAccess> m_ratingAccess;
    Slot<ServerAccess> m_serverAccess;
};

}  // namespace QvCore
