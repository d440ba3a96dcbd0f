#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/services/CoreServices.h"
#include "core/services/PlayerServices.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace QvGDPR::GDPR {

class GDPRData;
class GDPRServer;

// Decides whether the player may be tracked. Two consents are kept in the "GDPR" bucket, each
// under its id ("agreed_" and "time_agreed_"): the pop-up consent, named by the consent data's
// version, and the device consent "device_constent", which follows the advertising id (a zeroed
// id refuses). Where consent rules apply (the device's region is unknown or listed in the
// remote settings) the player may be tracked only with both; elsewhere always. Every consent
// update announces the answer with GDPREvents (at once, and again 2 s of game time later) and
// switches the engine's own analytics. The answers are uploaded on every settings update and
// reconciled with the record the server keeps for the player. Main thread only.
class GDPRManager final : public QvCore::Services::IGDPRManager,
                          public std::enable_shared_from_this<GDPRManager> {
public:
    // The scene hook (the start-up object's GDPRInterface).
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // nullptr without consent data.
        virtual std::shared_ptr<GDPRData> GetGDPRData() = 0;
        // nullptr without a pop-up template.
        virtual engine::GameObject* GetGDPRPopUpPrefab() = 0;
    };

    // Seconds of game time between the can-track event and its delayed twin.
    static constexpr float DELAYED_EVENT_SECONDS = 2.0f;

    // A manager initialised with the hook (a component implementing IDelegate, or empty).
    static std::shared_ptr<GDPRManager> CreateForStartup(
        engine::Ref<engine::Component> gdprInterface,
        QvCore::Services::IDeviceSettingsManager* deviceSettingsManager);

    GDPRManager();
    ~GDPRManager() override;

    void Initialise(engine::Ref<engine::Component> delegate,
                    QvCore::Services::IDeviceSettingsManager* deviceSettingsManager);

    bool HasGivenConsent() override;
    bool HasAnsweredGDPR() override;
    bool GDPRApplies() override { return DoesGDPRApply(); }
    bool DoesGDPRApply() const { return m_euCountry; }
    const std::string& GetAnonIDFA() const { return m_anonymous_idfa; }
    void SetConsentRecord(std::shared_ptr<QvServer::Requests::GDPRConsentRecord> record) override;
    void DoOnApplicationPause(bool pause) override;

    // The device's advertising-id answer; the flag is not used (the id itself tells).
    void GotAdvertisingIdentifier(const std::string& advertisingId, bool trackingFlag);
    // Shows the consent pop-up when everything asks for it.
    void CheckGdpr();

private:
    IDelegate* Delegate() const;
    void RegionCheck();
    void RequestAdvertisingIdentifier();
    void ReadPopUpConsent();
    void UpdateConsent();
    void OnSplashScreenCompleted();
    void OnGameSettingsUpdated();
    void UpdateRecord();
    bool PopUpWanted() const;
    static engine::Routine SendDelayedCanTrack(bool canTrack);

    engine::Ref<engine::Component> m_delegate;
    std::shared_ptr<GDPRData> m_data;
    std::unique_ptr<GDPRServer> m_server;
    std::shared_ptr<QvServer::Requests::GDPRConsentRecord> m_record;
    engine::Ref<QvCore::Services::IDeviceSettingsManager> m_deviceSettingsManager;
    bool m_popupShown = false;
    bool m_trackingEnabled = false;
    bool m_consentGiven = false;
    bool m_euCountry = false;
    bool m_hasGameSettings = false;
    bool m_splashScreenFinished = false;
    std::string m_anonymous_idfa;
    std::vector<QvCore::Events::ScopedSubscription> m_subscriptions;
    QvCore::Events::ScopedSubscription m_splashSubscription;
};

}  // namespace QvGDPR::GDPR
