#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"

namespace QvAds {

// The start-up object's advert hook: the templates of the reward-advert blocker and the clear
// interstitial pop-up.
class AdsInterface final : public engine::Behaviour {
    ENGINE_COMPONENT(AdsInterface, "QvAds.AdsInterface")
public:
    AdsInterface() = default;
    AdsInterface(const AdsInterface&) = default;

    static void Reflect(engine::TypeBuilder<AdsInterface>& t) {
        t.Field("m_prefabRewardAdBlocker", &AdsInterface::m_prefabRewardAdBlocker)
            .Field("m_prefabInterstitialClear", &AdsInterface::m_prefabInterstitialClear);
    }

    engine::GameObject* GetInterstitialClearPrefab() { return m_prefabInterstitialClear.Get(); }

    engine::AssetRef<engine::GameObject> m_prefabRewardAdBlocker;
    engine::AssetRef<engine::GameObject> m_prefabInterstitialClear;
};

}  // namespace QvAds
