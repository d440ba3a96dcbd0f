#pragma once

#include <functional>
#include <string>

#include "core/ui/PopUpBase.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace QvCrossPromotion {

// A cross-promotion visual: its picture, the container it fades in and the spinner shown while
// it loads. A shell: nothing is ever shown.
class CrossPromotion final : public engine::Behaviour {
    ENGINE_COMPONENT(CrossPromotion, "QvCrossPromotion.CrossPromotion")
public:
    static constexpr const char* AUDIO_SFX_CONFIRM = "AUDIO_SFX_CONFIRM";
    static constexpr float FADE_TIME = 0.5f;

    // An object shown or hidden with the visual.
    struct VisualDependency {
        bool show = false;
        engine::Ref<engine::GameObject> gameObject;
    };

    CrossPromotion() = default;
    CrossPromotion(const CrossPromotion&) = default;

    static void Reflect(engine::TypeBuilder<CrossPromotion>& t) {
        t.Field("m_image", &CrossPromotion::m_image)
            .Field("m_visualContainer", &CrossPromotion::m_visualContainer)
            .Field("m_loadingSpinner", &CrossPromotion::m_loadingSpinner);
    }

    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::GameObject> m_visualContainer;
    engine::Ref<engine::GameObject> m_loadingSpinner;
};

// A cross-promotion banner with the callbacks of its playing and failing. A shell.
class CrossPromotionBanner final : public engine::Behaviour {
    ENGINE_COMPONENT(CrossPromotionBanner, "QvCrossPromotion.CrossPromotionBanner")
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Widgets/CrossPromotionBanner";

    CrossPromotionBanner() = default;
    // The copy has no callbacks.
    CrossPromotionBanner(const CrossPromotionBanner& other)
        : engine::Behaviour(other), m_crossPromotion(other.m_crossPromotion) {}

    static void Reflect(engine::TypeBuilder<CrossPromotionBanner>& t) {
        t.Field("m_crossPromotion", &CrossPromotionBanner::m_crossPromotion);
    }

    static inline std::string s_bannerLocation;

    engine::Ref<CrossPromotion> m_crossPromotion;
    std::function<void()> m_playedCallback;
    std::function<void()> m_failCallback;
};

// An ambient cross-promotion placed in the world; no behaviour of its own.
class CrossPromotionAmbient final : public engine::Behaviour {
    ENGINE_COMPONENT(CrossPromotionAmbient, "QvCrossPromotion.CrossPromotionAmbient")
public:
    CrossPromotionAmbient() = default;
    CrossPromotionAmbient(const CrossPromotionAmbient&) = default;
};

// A full-screen cross-promotion pop-up; no behaviour of its own.
class CrossPromotionInterstitialPopup final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(CrossPromotionInterstitialPopup,
                     "QvCrossPromotion.CrossPromotionInterstitialPopup")
public:
    CrossPromotionInterstitialPopup() = default;
    CrossPromotionInterstitialPopup(const CrossPromotionInterstitialPopup& other)
        : QvCore::UI::PopUpBase(other) {}
};

// What a cross-promotion display asks of the game: the templates and the locations it shows at.
class CrossPromotionDisplay {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual engine::GameObject* GetPrefabCrossPromotionAmbient() = 0;
        virtual engine::GameObject* GetPrefabCrossPromotionInterstitial() = 0;
        virtual engine::GameObject* GetPrefabCrossPromotionBanner() = 0;
        virtual std::string GetCrossPromotionInterstitialLocation() = 0;
        virtual std::string GetCrossPromotionBootInterstitialLocation() = 0;
        virtual std::string GetCrossPromotionBannerLocation() = 0;
    };
};

}  // namespace QvCrossPromotion
