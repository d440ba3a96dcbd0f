/*
 * Keeps one keyed analytics event open while the button exists: Start opens it and stores its key,
 * a click only sets a flag, and OnDestroy adds the reward and the flag before closing it. m_evKey
 * links the two ends, with -1 meaning that nothing is open.
 */
#include "metagame/payout/InGameRVOfferedAnalyticsButton.h"

#include <memory>

#include "core/facade/GameCoreAccess.h"
#include "core/facade/Umbrella.h"
#include "engine/ui/Button.h"
#include "services/analytics/OpenSchema.h"

namespace QvGameplay {

using QvAnalytics::Analytics::GenericEvent;

void InGameRVOfferedAnalyticsButton::Reflect(
    engine::TypeBuilder<InGameRVOfferedAnalyticsButton>& t) {
    t.Field("m_offerReward", &InGameRVOfferedAnalyticsButton::m_offerReward);
}

void InGameRVOfferedAnalyticsButton::Awake() {
    if (engine::Button* button = GetGameObject()->GetComponent<engine::Button>()) {
        button->OnClick().AddListener([this] { OnButtonClicked(); });
    }
}

void InGameRVOfferedAnalyticsButton::Start() {
    QvCore::Facade::ProgressManagerAccess& progress =
        QvCore::Umbrella::GameCore().ProgressManager();
    auto event = std::make_shared<GenericEvent>(EVENT_NAME);
    event->SetIntParam(0, progress.GetCurrentLevel());
    event->SetIntParam(1, progress.GetCurrentStage());
    m_evKey = QvCore::Umbrella::Analytics().AddEventWithKey(event);
}

void InGameRVOfferedAnalyticsButton::OnDestroy() {
    if (m_evKey != -1) {
        QvCore::Facade::AnalyticsAccess& analytics = QvCore::Umbrella::Analytics();
        // The reward is read only now, so SetOfferReward can still change it after Start. If no
        // event comes back for the key, the values are left out but the key is closed all the
        // same.
        if (auto event = analytics.GetOrJoinEventWithKey<GenericEvent>(m_evKey)) {
            event->SetEventName(EVENT_NAME);
            event->SetStringParam(0, m_offerReward);
            event->SetBoolParam(0, m_accepted);
        }
        analytics.CloseEventWithKey<GenericEvent>(m_evKey);
        m_evKey = -1;
    }
    BaseBehaviour::OnDestroy();
}

}  // namespace QvGameplay
