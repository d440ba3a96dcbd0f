/*
 * Forwards start and enable events to the offered-advert counter, as the two flags allow.
 */
#include "services/ads/RewardAdOfferedTrigger.h"

#include "core/facade/Vorlane.h"

namespace QvAds {

void RewardAdOfferedTrigger::IncrementCounter() {
    Vorlane::IncreaseRewardAdOfferedCount();
}

// With both flags set, the first activation counts twice, here and in OnEnable.
void RewardAdOfferedTrigger::Start() {
    if (m_triggerOnStart) {
        IncrementCounter();
    }
}

void RewardAdOfferedTrigger::OnEnable() {
    if (m_triggerOnEnable) {
        IncrementCounter();
    }
}

}  // namespace QvAds
