#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvCrossPromotion {

// Registers the cross-promotion shell's components, pop-up and scene hook, the display's
// controls and the publishing button.
void RegisterCrossPromotionTypes(engine::TypeRegistry& registry);

}  // namespace QvCrossPromotion
