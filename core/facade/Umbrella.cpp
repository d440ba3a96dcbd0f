#include "core/facade/Umbrella.h"

namespace QvCore {

// A function-local static is built on first use, so the facade can be reached from other static
// initialisers. Returning the pointer by reference lets Instance fill and Reset empty the same
// object.
std::unique_ptr<Umbrella>& Umbrella::Storage() {
    static std::unique_ptr<Umbrella> s_instance;
    return s_instance;
}

Umbrella& Umbrella::Instance() {
    std::unique_ptr<Umbrella>& instance = Storage();
    if (!instance) {
        // The constructor is private, so std::make_unique could not call it; new works inside a
        // member.
        instance.reset(new Umbrella());
    }
    return *instance;
}

void Umbrella::Reset() {
    // Every reference obtained from an accessor dangles after this. The next access builds a fresh
    // facade whose slots are all unregistered, so the Initialise calls must run again.
    Storage().reset();
}

void Umbrella::InitialiseAdsUmbrella() {
    Instance().m_adsAccess.Register();
}

void Umbrella::InitialiseAnalyticsUmbrella(std::shared_ptr<Services::IAnalyticsManager> manager) {
    // On a second call Register leaves the argument untouched, and the reference passed in is
    // released when this method returns.
    Instance().m_analyticsAccess.Register(std::move(manager));
}

void Umbrella::InitialiseAttributionUmbrella(
    std::shared_ptr<Services::IAttributionManager> manager) {
    Instance().m_attributionAccess.Register(std::move(manager));
}

void Umbrella::InitialiseAudioUmbrella(std::shared_ptr<Services::IAudioManager> manager) {
    Instance().m_audioAccess.Register(std::move(manager));
}

void Umbrella::InitialiseCoreUmbrella(
    std::shared_ptr<Services::ISaveDataManager> saveDataManager,
    std::shared_ptr<Services::IUseStatsManager> useStatsManager,
    engine::Ref<Services::IDeviceSettingsManager> deviceSettingsManager,
    std::shared_ptr<Services::ILocalPushNotificationManager> localPushNotificationManager,
    std::shared_ptr<Services::ICoreUI> coreUI,
    std::shared_ptr<Services::INetworkSettingsManager> networkSettingsManager,
    std::shared_ptr<Services::IWebResourcesManager> webResourcesManager,
    engine::Ref<Services::IInputController> inputController,
    std::shared_ptr<Services::IIDFAManager> idfaManager) {
    // All nine services go to the CoreAccess constructor in this order and in one step. One passed
    // as null cannot be supplied by a second call, because the slot is already filled.
    Instance().m_coreAccess.Register(
        std::move(saveDataManager), std::move(useStatsManager), std::move(deviceSettingsManager),
        std::move(localPushNotificationManager), std::move(coreUI),
        std::move(networkSettingsManager), std::move(webResourcesManager),
        std::move(inputController), std::move(idfaManager));
}

void Umbrella::InitialiseCrossPromotionUmbrella() {
    Instance().m_crossPromotionAccess.Register();
}

void Umbrella::InitialiseGDPRUmbrella(std::shared_ptr<Services::IGDPRManager> manager) {
    Instance().m_gdprAccess.Register(std::move(manager));
}

void Umbrella::InitialiseGameCoreUmbrella(
    std::shared_ptr<QvGameCore::LoadGame::QvLoadManager> loadManager) {
    Instance().m_gameCoreAccess.Register(std::move(loadManager));
}

void Umbrella::InitialiseGameSettingsUmbrella(
    std::shared_ptr<Services::IGameSettingsManager> manager) {
    // A null manager fills the slot too: GetGameSettings then keeps answering nullptr, and a later
    // call with a real manager is ignored.
    Instance().m_gameSettingsAccess.Register(std::move(manager));
}

void Umbrella::InitialiseHapticsUmbrella(engine::Ref<Services::IHapticsManager> manager) {
    Instance().m_hapticsAccess.Register(std::move(manager));
}

void Umbrella::InitialiseLocalisationUmbrella(std::shared_ptr<Services::ITextManager> manager) {
    Instance().m_localisationAccess.Register(std::move(manager));
}

void Umbrella::InitialiseRatingUmbrella(std::shared_ptr<Services::IRatingsManager> manager) {
    Instance().m_ratingAccess.Register(std::move(manager));
}

void Umbrella::InitialiseServerUmbrella(
    std::shared_ptr<Services::IServer> server,
    std::shared_ptr<Services::IClientABTestSystem> clientABTestSystem,
    std::shared_ptr<Services::IPlayerHandler> playerHandler) {
    Instance().m_serverAccess.Register(std::move(server), std::move(clientABTestSystem),
                                       std::move(playerHandler));
}

}  // namespace QvCore
