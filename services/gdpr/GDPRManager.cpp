/*
 * Gathers the region, the advertising id and the saved pop-up answer into cached flags, from which
 * UpdateConsent works out and announces one can-track answer. Advertising-id answers, the pop-up's
 * callback and a reconciled server record each lead to a new announcement. The pop-up is
 * considered after the splash screen and on each resume. Subscriptions and callbacks hold weak
 * pointers, so the manager must be owned by a shared_ptr before Initialise runs.
 */
#include "services/gdpr/GDPRManager.h"

#include "core/device/DeviceSettings.h"
#include "core/events/CoreEvents.h"
#include "core/events/GameSettingsEvents.h"
#include "core/facade/Umbrella.h"
#include "core/utils/CoroutineHelper.h"
#include "core/utils/Hashing.h"
#include "core/utils/TimeUtils.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/sdk/EngineAnalytics.h"
#include "server/requests/GDPRConsentRecord.h"
#include "services/gdpr/ConsentRules.h"
#include "services/gdpr/ConsentSave.h"
#include "services/gdpr/GDPRData.h"
#include "services/gdpr/GDPREvents.h"
#include "services/gdpr/GDPRServer.h"
#include "services/gdpr/PopUpGDPR.h"
#include "settings/GameSettings.h"

namespace QvGDPR::GDPR {
namespace {

using QvCore::Utils::TimeUtils;

std::shared_ptr<QvGameSettings::GameSettings::GDPR> CurrentGDPRSettings() {
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    return settings ? settings->gdpr : nullptr;
}

// The pop-up waits for the next resume when the tracking prompt is set to come first.
bool GDPRShowDelayedByIDFA() {
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    return settings && settings->idfaSettings && settings->idfaSettings->enabled &&
           settings->idfaSettings->delayGDPRshow;
}

}  // namespace

// The shared_ptr must exist before Initialise, because weak_from_this gives an empty pointer
// without an owner and the callbacks would then do nothing.
std::shared_ptr<GDPRManager> GDPRManager::CreateForStartup(
    engine::Ref<engine::Component> gdprInterface,
    QvCore::Services::IDeviceSettingsManager* deviceSettingsManager) {
    auto manager = std::make_shared<GDPRManager>();
    manager->Initialise(std::move(gdprInterface), deviceSettingsManager);
    return manager;
}

GDPRManager::GDPRManager() = default;
// Defined here, where GDPRServer is a complete type, as the unique_ptr member needs in order to
// destroy it.
GDPRManager::~GDPRManager() = default;

void GDPRManager::Initialise(engine::Ref<engine::Component> delegate,
                             QvCore::Services::IDeviceSettingsManager* deviceSettingsManager) {
    m_delegate = std::move(delegate);
    m_deviceSettingsManager = deviceSettingsManager;
    m_server = std::make_unique<GDPRServer>();

    const std::weak_ptr<GDPRManager> self = weak_from_this();
    auto& settingsUpdated = QvGameSettings::GameSettingsEvents::GameSettingsUpdated();
    m_subscriptions.emplace_back(settingsUpdated, settingsUpdated.Subscribe([self] {
        if (const auto manager = self.lock()) {
            manager->OnGameSettingsUpdated();
        }
    }));
    auto& advertisingIdChanged = QvCore::Device::DeviceSettings::IDFAReceived();
    m_subscriptions.emplace_back(advertisingIdChanged, advertisingIdChanged.Subscribe([self](bool) {
        if (const auto manager = self.lock()) {
            manager->RequestAdvertisingIdentifier();
        }
    }));

    // The region comes before the first UpdateConsent: m_euCountry starts as false, which would
    // announce that tracking is allowed even where the rules apply.
    RegionCheck();
    RequestAdvertisingIdentifier();

    // Without a hook there is no data and no pop-up, so only an advertising-id answer leads to an
    // announcement.
    if (IDelegate* hook = Delegate()) {
        m_data = hook->GetGDPRData();
        ReadPopUpConsent();
        UpdateConsent();
        auto& splash = QvCore::Events::CoreEvents::OnSplashScreenCompleted();
        m_splashSubscription =
            QvCore::Events::ScopedSubscription(splash, splash.Subscribe([self](bool) {
                if (const auto manager = self.lock()) {
                    manager->OnSplashScreenCompleted();
                }
            }));
    }
}

GDPRManager::IDelegate* GDPRManager::Delegate() const {
    return dynamic_cast<IDelegate*>(m_delegate.Get());
}

// Disabled or missing consent settings answer false, and enabled ones without consent data answer
// true; otherwise the saved answer counts, with no answer read as false.
bool GDPRManager::HasGivenConsent() {
    const auto gdpr = CurrentGDPRSettings();
    if (!gdpr || !gdpr->enabled) {
        return false;
    }
    if (!m_data) {
        return true;
    }
    return SavedConsent(m_data->version).value_or(false);
}

bool GDPRManager::HasAnsweredGDPR() {
    return m_data && SavedConsent(m_data->version).has_value();
}

// The record and the settings can arrive in either order; the later of the two starts the
// reconciling.
void GDPRManager::SetConsentRecord(std::shared_ptr<QvServer::Requests::GDPRConsentRecord> record) {
    m_record = std::move(record);
    if (m_hasGameSettings) {
        UpdateRecord();
    }
}

void GDPRManager::DoOnApplicationPause(bool pause) {
    if (pause || !Delegate()) {
        return;
    }
    // The id may have changed while the game was away, and the resume is also the next chance for
    // a pop-up held back at the splash screen.
    RequestAdvertisingIdentifier();
    CheckGdpr();
}

void GDPRManager::RegionCheck() {
    const auto gdpr = CurrentGDPRSettings();
    const QvGameSettings::GameSettings::GDPR defaults;
    // Without remote settings the country list of a default-built GDPR object is used.
    m_euCountry = ConsentRulesApply(QvCore::Umbrella::Core().DeviceGetRegion(),
                                    gdpr ? gdpr->euCountries : defaults.euCountries);
}

void GDPRManager::RequestAdvertisingIdentifier() {
    auto* settings = dynamic_cast<QvCore::Device::DeviceSettings*>(
        m_deviceSettingsManager ? m_deviceSettingsManager->Settings() : nullptr);
    if (!settings) {
        return;
    }
    settings->RunAdvertisingIdPlugin(
        [self = weak_from_this()](const std::string& advertisingId, bool trackingFlag) {
            if (const auto manager = self.lock()) {
                manager->GotAdvertisingIdentifier(advertisingId, trackingFlag);
            }
        });
}

void GDPRManager::GotAdvertisingIdentifier(const std::string& advertisingId, bool) {
    m_trackingEnabled = AdvertisingTrackingAllowed(advertisingId);
    const std::int64_t now = TimeUtils::GetEpochTimeMills();
    // A zeroed id would hash to the same value on every device, so the time in milliseconds is
    // hashed instead when tracking is refused. If hashing fails, the earlier hash stays.
    const engine::Result<std::string> hash = QvCore::Utils::Encryption::CalculateMD5Hash(
        m_trackingEnabled ? advertisingId : std::to_string(now));
    if (hash) {
        m_anonymous_idfa = hash.Value();
    } else {
        engine::Log::Error("consent: the advertising id could not be hashed: " + hash.ErrorText());
    }
    // An empty optional differs from both true and false, so the first answer is saved too. An
    // unchanged answer keeps its old time, which reconciling compares with the server's.
    if (SavedConsent(DEVICE_CONSENT) != m_trackingEnabled) {
        SaveConsent(DEVICE_CONSENT, m_trackingEnabled, now);
    }
    UpdateConsent();
}

void GDPRManager::ReadPopUpConsent() {
    m_consentGiven = m_data && SavedConsent(m_data->version).value_or(false);
}

void GDPRManager::UpdateConsent() {
    // In a listed region with a usable id but no pop-up answer this is !true || (true && false),
    // so false; in an unlisted region it is true whatever the consents say.
    const bool canTrack = !m_euCountry || (m_trackingEnabled && m_consentGiven);
    GDPREvents::SendGDPRCanTrackEvent(canTrack);
    // The routine carries this call's answer; two updates within 2 s each send their own, even if
    // the later one differs.
    QvCore::Utils::CoroutineHelper::Instance()->Run(SendDelayedCanTrack(canTrack));
    engine::EngineAnalytics::SetAnalyticsEnabled(canTrack);
    engine::EngineAnalytics::SetDeviceStatisticsEnabled(canTrack);
    engine::EngineAnalytics::SetLimitUserTracking(!canTrack);
    engine::EngineAnalytics::SetPerformanceReportingEnabled(canTrack);
}

engine::Routine GDPRManager::SendDelayedCanTrack(bool canTrack) {
    co_await engine::WaitForSeconds(DELAYED_EVENT_SECONDS);
    GDPREvents::SendDelayedGDPRCanTrackEvent(canTrack);
}

void GDPRManager::OnSplashScreenCompleted() {
    // Dropped so that a later splash event does not run this again.
    m_splashSubscription.Reset();
    m_splashScreenFinished = true;
    if (!GDPRShowDelayedByIDFA()) {
        CheckGdpr();
    }
}

bool GDPRManager::PopUpWanted() const {
    if (m_popupShown || !m_data || !m_splashScreenFinished || !m_euCountry) {
        return false;
    }
    const auto gdpr = CurrentGDPRSettings();
    if (!gdpr || !gdpr->enabled) {
        return false;
    }
    QvCore::Services::IUseStatsManager* stats = QvCore::Umbrella::Core().GetUseStats();
    // Missing statistics count as 0 boots and 0 sessions, so a requirement of 1 or more holds the
    // pop-up back. With 3 boots required, a count of 2 is refused and 3 passes.
    const int boots = stats ? stats->GetNumberOfBoots() : 0;
    const int sessions = stats ? stats->GetNumberOfSessions() : 0;
    if (boots < gdpr->bootsRequired || sessions < gdpr->sessionsRequired) {
        return false;
    }
    return !SavedConsent(m_data->version).has_value();
}

void GDPRManager::CheckGdpr() {
    IDelegate* hook = Delegate();
    engine::GameObject* popUpTemplate = hook ? hook->GetGDPRPopUpPrefab() : nullptr;
    if (!popUpTemplate || !PopUpWanted()) {
        return;
    }
    // The callback reads the saved answer again before announcing, as m_consentGiven still holds
    // the value from before the pop-up.
    PopUpGDPR* popUp =
        QvCore::UI::PopUpBase::ShowPopup<PopUpGDPR>(*popUpTemplate, [self = weak_from_this()] {
            if (const auto manager = self.lock()) {
                manager->ReadPopUpConsent();
                manager->UpdateConsent();
            }
        });
    // m_popupShown stays false here, so the next resume can try again.
    if (!popUp) {
        engine::Log::Warning("consent: the consent pop-up could not be shown");
        return;
    }
    popUp->Configure(*m_data);
    m_popupShown = true;
}

void GDPRManager::OnGameSettingsUpdated() {
    m_server->SendUpdatedGDPRAgreed(DEVICE_CONSENT, m_trackingEnabled,
                                    SavedConsentTime(DEVICE_CONSENT));
    RegionCheck();
    m_hasGameSettings = true;
    if (m_record) {
        UpdateRecord();
    }
}

void GDPRManager::UpdateRecord() {
    if (!m_data) {
        return;
    }
    // The actions run inside ReconcileConsent, before this method returns, so capturing this is
    // enough.
    const ReconcileActions actions{[this](const LocalConsent& consent) {
                                       m_server->SendUpdatedGDPRAgreed(consent.id, consent.state,
                                                                       consent.time);
                                   },
                                   [](const std::string& id) { SaveConsent(id, false, 0); }};
    const std::string& version = m_data->version;
    // An unanswered pop-up goes in as a refusal at time 0, which does not override a matching
    // server element dated 0 or later.
    ReconcileConsent(m_record.get(),
                     {version, SavedConsent(version).value_or(false), SavedConsentTime(version)},
                     actions);
    ReconcileConsent(m_record.get(),
                     {DEVICE_CONSENT, m_trackingEnabled, SavedConsentTime(DEVICE_CONSENT)},
                     actions);
    // A revocation of the pop-up consent was saved straight to storage, so the cached flag is read
    // again before the announcement.
    ReadPopUpConsent();
    UpdateConsent();
}

}  // namespace QvGDPR::GDPR
