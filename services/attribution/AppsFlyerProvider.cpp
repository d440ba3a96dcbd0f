/*
 * Runs the attribution SDK's life cycle: it decides whether the SDK may be used on this install,
 * wires the callbacks, initialises and starts it, and stops it after a declined consent.
 * Initialise drives the set-up; afterwards control comes in through events from the conversion
 * listener, the consent dialog and the server. The started, declined and callback flags tie these
 * together, since a decline and the SDK's start response can arrive in either order. The events
 * manager exists only from the first start response on.
 */
#include "services/attribution/AppsFlyerProvider.h"

#include <utility>

#include "core/device/VendorID.h"
#include "core/facade/Umbrella.h"
#include "core/json/JsonSerializer.h"
#include "server/events/ServerEvents.h"
#include "services/analytics/SystemSchemas.h"
#include "services/attribution/AppsFlyerConversionDataListener.h"
#include "services/gdpr/GDPREvents.h"
#include "settings/GameSettings.h"

namespace QvAttribution::Attribution {
namespace {

using ConversionListener = AppsFlyerConversionDataListener;

// Subscribes and keeps the matching unsubscription.
template <class Event, class Callback>
void ListenAndKeep(Event& event, Callback callback,
                   std::vector<std::function<void()>>& unsubscribe) {
    const QvCore::Events::Subscription subscription = event.Subscribe(std::move(callback));
    // The event is captured by reference and so must outlive the stored function, while the
    // subscription is copied into it.
    unsubscribe.push_back([&event, subscription] { event.Unsubscribe(subscription); });
}

int AttributionBootCount() {
    QvCore::Services::IUseStatsManager* stats = QvCore::Umbrella::Core().GetUseStats();
    // Without use statistics the count is 0, which ShouldInitialise treats like a first boot.
    return stats ? stats->GetNumberOfBoots() : 0;
}

}  // namespace

AppsFlyerProvider::AppsFlyerProvider(AttributionKeys keys) : m_keys(std::move(keys)) {}

AppsFlyerProvider::~AppsFlyerProvider() {
    // The callbacks capture this, so none of them may remain registered once the provider is gone.
    Unsubscribe();
}

void AppsFlyerProvider::Unsubscribe() {
    for (const std::function<void()>& unsubscribe : m_unsubscribe) {
        unsubscribe();
    }
    // Emptying the list makes a repeated call harmless: no subscription is released twice.
    m_unsubscribe.clear();
}

// Call it once per provider, because each pass adds a further set of subscriptions and another
// listener object. If ShouldInitialise refuses, nothing is subscribed and the SDK is not touched.
void AppsFlyerProvider::Initialise() {
    if (!ShouldInitialise()) {
        return;
    }
    SetCustomerUserID();
    // The handlers are attached before the listener is created and the SDK initialised, so an
    // early callback already finds them.
    ListenAndKeep(
        ConversionListener::OnAppsFlyerStartedEvent(),
        [this](const engine::AttributionSdk::RequestResponse& response) {
            OnAppsFlyerStarted(response);
        },
        m_unsubscribe);
    ListenAndKeep(
        ConversionListener::OnConversionDataSuccessEvent(),
        [this](const std::string& text) { OnConversionDataSuccess(text); }, m_unsubscribe);
    ListenAndKeep(
        ConversionListener::OnConversionDataFailEvent(),
        [this](const std::string& text) { OnConversionDataFail(text); }, m_unsubscribe);
    ListenAndKeep(
        ConversionListener::OnAppOpenAttributionSuccessEvent(),
        [this](const std::string& text) { OnAppOpenAttributionSuccess(text); }, m_unsubscribe);
    ListenAndKeep(
        ConversionListener::OnAppOpenAttributionFailEvent(),
        [this](const std::string& text) { OnAppOpenAttributionFail(text); }, m_unsubscribe);
    ConversionListener::Create();
    // The SDK gets the name of the object just created, which is where it addresses its callbacks.
    engine::AttributionSdk::InitSDK(m_keys.developerKey, m_keys.appID,
                                    ConversionListener::OBJECT_NAME);
    // Evaluates the consent state as it stands now, which may start the SDK at once; the
    // subscription below covers later changes.
    CheckGDPRState(false);
    ListenAndKeep(
        QvGDPR::GDPR::GDPREvents::GDPRCanTrackEvent(),
        [this](bool canTrack) { CheckGDPRState(canTrack); }, m_unsubscribe);
    // The player id may not be known yet at the first SetCustomerUserID, so the id is set again
    // when the server creates or returns the player.
    ListenAndKeep(
        QvServer::Events::ServerEvents::NewPlayer(),
        [this](const std::shared_ptr<QvServer::Requests::Player>&) { SetCustomerUserID(); },
        m_unsubscribe);
    ListenAndKeep(
        QvServer::Events::ServerEvents::GotPlayer(),
        [this](const std::shared_ptr<QvServer::Requests::Player>&) { SetCustomerUserID(); },
        m_unsubscribe);
}

bool AppsFlyerProvider::ShouldInitialise() {
    QvCore::Umbrella::CoreAccess& core = QvCore::Umbrella::Core();
    const int boots = AttributionBootCount();
    const bool migrated = core.GetBool(MIGRATED_KEY);
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    const std::int64_t hours = settings && settings->appsFlyerAttributionSettings
                                   ? settings->appsFlyerAttributionSettings->systemDisableAfterHours
                                   : DISABLE_AFTER_HOURS_DEFAULT;
    const std::int64_t window = hours * HOURS_TO_MILLIS_COEFF;
    // An install already past its first boot without the flag is refused, and since the flag is
    // set only below, it stays refused while the count is above 1. An install seen on its first
    // boot gets the flag and passes here on later boots.
    if (boots > 1 && !migrated) {
        return false;
    }
    core.SetBool(MIGRATED_KEY, true);
    QvCore::Services::IUseStatsManager* stats = core.GetUseStats();
    // The age must be strictly below the window. The flag above is saved even if this check then
    // refuses.
    return stats && stats->GetTimeSinceInstallTime() < window;
}

// The argument is ignored: the state is read afresh from the consent access, so the direct call
// and the event lead to the same decision.
void AppsFlyerProvider::CheckGDPRState(bool) {
    QvCore::Umbrella::GDPRAccess& gdpr = QvCore::Umbrella::GDPR();
    if (gdpr.DoesGDPRApply() && gdpr.HasAnsweredGDPR() && !gdpr.HasGivenConsent()) {
        m_userDeclined = true;
        CheckUserDeclined();
        return;
    }
    StartAppsFlyer();
}

void AppsFlyerProvider::StartAppsFlyer() {
    // Consent events can repeat; the flag limits the start and its analytics event to one per
    // provider.
    if (m_appsFlyerStarted) {
        return;
    }
    m_appsFlyerStarted = true;
    engine::AttributionSdk::StartSDK();
    QvCore::Umbrella::Analytics().AddEvent(
        std::make_shared<QvAnalytics::Analytics::AppsFlyerStartCalledSchema>(
            AttributionBootCount()));
}

void AppsFlyerProvider::CheckUserDeclined() {
    // Called both on a decline and on a start response, so whichever comes second triggers the
    // stop. A decline before the response is only remembered until then.
    if (m_userDeclined && m_appsFlyerStartCallbackCalled) {
        engine::AttributionSdk::StopSDK(true);
    }
}

void AppsFlyerProvider::SetCustomerUserID() {
    engine::JsonTree customer = engine::JsonTree::object();
    customer["vendorID"] = QvCore::Device::VendorID::Get();
    // The player id is added only for an authenticated player; before that the JSON holds the
    // vendor id alone.
    if (QvCore::Umbrella::Server().GetHasAuthPlayer()) {
        customer["playerID"] = QvCore::Umbrella::Server().GetPlayerID();
    }
    // If encoding fails, an empty JSON object is set instead.
    engine::AttributionSdk::SetCustomerUserID(
        QvCore::Utils::JsonSerializer::JsonEncode(customer, true).value_or("{}"));
}

void AppsFlyerProvider::OnAppsFlyerStarted(const engine::AttributionSdk::RequestResponse&) {
    m_appsFlyerStartCallbackCalled = true;
    CheckUserDeclined();
    // Responses can come more than once. A second manager would subscribe to level completion
    // again, so the first is kept.
    if (!m_appsFlyerEventsManager) {
        m_appsFlyerEventsManager = std::make_unique<AppsFlyerEventsManager>();
    }
}

// The four callback handlers below share this path; `method` is the SDK callback's name and serves
// as the label in the log.
void AppsFlyerProvider::LogAndParse(const char* method, const std::string& text) {
    engine::AttributionSdk::Log(method, text);
    engine::AttributionSdk::ParseConversionData(text);
}

void AppsFlyerProvider::OnConversionDataSuccess(const std::string& conversionData) {
    LogAndParse("onConversionDataSuccess", conversionData);
}

void AppsFlyerProvider::OnConversionDataFail(const std::string& error) {
    LogAndParse("onConversionDataFail", error);
}

void AppsFlyerProvider::OnAppOpenAttributionSuccess(const std::string& attributionData) {
    LogAndParse("onAppOpenAttribution", attributionData);
}

void AppsFlyerProvider::OnAppOpenAttributionFail(const std::string& error) {
    LogAndParse("onAppOpenAttributionFailure", error);
}

void AppsFlyerProvider::DoOnApplicationPause(bool pause) {
    if (m_appsFlyerConversionValueManager) {
        m_appsFlyerConversionValueManager->DoOnApplicationPause(pause);
    }
}

void AppsFlyerProvider::SendLevelAchievedEvent(int level, std::optional<float> score) {
    // Before the first start response there is no manager, and the event is dropped, not queued.
    if (m_appsFlyerEventsManager) {
        m_appsFlyerEventsManager->SendLevelAchievedEvent(level, score);
    }
}

}  // namespace QvAttribution::Attribution
