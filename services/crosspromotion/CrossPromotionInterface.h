/*
 * Answers the cross-promotion display's questions about the scene: which templates to use and
 * which locations to show at. It is both a component, so that content can place it and set its
 * templates, and a CrossPromotionDisplay::IDelegate, so that the display side can use it without
 * knowing this class. The templates come from reflected fields, the locations from constants.
 */
#pragma once

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "services/crosspromotion/CrossPromotion.h"

namespace QvCrossPromotion {

// The start-up object's cross-promotion hook: the ambient, interstitial and banner templates.
class CrossPromotionInterface final : public engine::Behaviour,
                                      public CrossPromotionDisplay::IDelegate {
    ENGINE_COMPONENT(CrossPromotionInterface, "QvCrossPromotion.CrossPromotionInterface")
public:
    // These names are compiled in and not reflected, so content cannot change them. The start-up
    // interstitial has a location of its own, apart from the ordinary one.
    static constexpr const char* INTERSTITIAL_LOCATION = "interstitial";
    static constexpr const char* BOOT_INTERSTITIAL_LOCATION = "boot_interstitial";
    static constexpr const char* BANNER_LOCATION = "banner";

    CrossPromotionInterface() = default;
    CrossPromotionInterface(const CrossPromotionInterface&) = default;

    static void Reflect(engine::TypeBuilder<CrossPromotionInterface>& t) {
        t.Field("m_prefabCrossPromotionAmbient",
                &CrossPromotionInterface::m_prefabCrossPromotionAmbient)
            .Field("m_prefabCrossPromotionInterstitial",
                   &CrossPromotionInterface::m_prefabCrossPromotionInterstitial)
            .Field("m_prefabCrossPromotionBanner",
                   &CrossPromotionInterface::m_prefabCrossPromotionBanner);
    }

    // The three template getters return plain pointers, which give the caller no share in the
    // asset; the reference stays in the member.
    engine::GameObject* GetPrefabCrossPromotionAmbient() override {
        return m_prefabCrossPromotionAmbient.Get();
    }
    engine::GameObject* GetPrefabCrossPromotionInterstitial() override {
        return m_prefabCrossPromotionInterstitial.Get();
    }
    engine::GameObject* GetPrefabCrossPromotionBanner() override {
        return m_prefabCrossPromotionBanner.Get();
    }
    std::string GetCrossPromotionInterstitialLocation() override { return INTERSTITIAL_LOCATION; }
    std::string GetCrossPromotionBootInterstitialLocation() override {
        return BOOT_INTERSTITIAL_LOCATION;
    }
    std::string GetCrossPromotionBannerLocation() override { return BANNER_LOCATION; }

    // Held as asset references, unlike the Ref members that the other cross-promotion components
    // use for their objects.
    engine::AssetRef<engine::GameObject> m_prefabCrossPromotionAmbient;
    engine::AssetRef<engine::GameObject> m_prefabCrossPromotionInterstitial;
    engine::AssetRef<engine::GameObject> m_prefabCrossPromotionBanner;
};

}  // namespace QvCrossPromotion
