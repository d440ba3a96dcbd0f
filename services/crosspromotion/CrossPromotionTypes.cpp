/*
 * Registers the component types of both cross-promotion namespaces in one call, so that start-up
 * code needs a single entry point. A component added to this group needs its own line here as well
 * as its ENGINE_COMPONENT name.
 */
#include "services/crosspromotion/CrossPromotionTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/crosspromotion/BaseTimerCount.h"
#include "services/crosspromotion/CrossPromotion.h"
#include "services/crosspromotion/CrossPromotionInterface.h"
#include "services/crosspromotion/DisplayControls.h"
#include "services/crosspromotion/DurationTimer.h"
#include "services/crosspromotion/PublishButton.h"

namespace QvCrossPromotion {

void RegisterCrossPromotionTypes(engine::TypeRegistry& registry) {
    registry.Register<CrossPromotion>();
    registry.Register<CrossPromotionBanner>();
    registry.Register<CrossPromotionAmbient>();
    registry.Register<CrossPromotionInterstitialPopup>();
    registry.Register<CrossPromotionInterface>();
    // The base count-down is registered as a component in its own right, ahead of the two
    // controllers whose Reflect names it as their base.
    registry.Register<QvXPromo::BaseTimerCount>();
    registry.Register<QvXPromo::CloseCounterController>();
    registry.Register<QvXPromo::SkipCounterController>();
    registry.Register<QvXPromo::DurationTimer>();
    registry.Register<QvXPromo::InfoButtonController>();
    registry.Register<QvXPromo::AdAudioController>();
    registry.Register<PublishButton>();
}

}  // namespace QvCrossPromotion
