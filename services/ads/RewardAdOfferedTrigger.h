#pragma once

#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvAds {

// Counts one offered rewarded advert (the open "ad_reward_offered" analytics event) at its first
// frame when m_triggerOnStart, and whenever it is enabled when m_triggerOnEnable. Main thread.
class RewardAdOfferedTrigger final : public engine::Behaviour {
    ENGINE_COMPONENT(RewardAdOfferedTrigger, "QvAds.RewardAdOfferedTrigger")
public:
    RewardAdOfferedTrigger() = default;
    RewardAdOfferedTrigger(const RewardAdOfferedTrigger&) = default;

    static void Reflect(engine::TypeBuilder<RewardAdOfferedTrigger>& t) {
        t.Field("m_triggerOnStart", &RewardAdOfferedTrigger::m_triggerOnStart)
            .Field("m_triggerOnEnable", &RewardAdOfferedTrigger::m_triggerOnEnable);
    }

    void IncrementCounter();

    bool m_triggerOnStart = false;
    bool m_triggerOnEnable = false;

protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace QvAds
