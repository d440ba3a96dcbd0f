/*
 * Registers the cosmetics data assets and components with the engine's type registry.
 */
#include "metagame/cosmetics/CosmeticsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "metagame/cosmetics/CosmeticButton.h"
#include "metagame/cosmetics/CosmeticData.h"
#include "metagame/cosmetics/CosmeticManager.h"
#include "metagame/cosmetics/PopUpCosmeticUnlock.h"

namespace QvGameplay {

void RegisterCosmeticsTypes(engine::TypeRegistry& types) {
    // Registered ahead of CosmeticDataPurchasable, whose Reflect names this type as its base.
    types.Register<CosmeticData>();
    types.Register<CosmeticDataPurchasable>();
    types.Register<CosmeticManager>();
    types.Register<CosmeticButton>();
    types.Register<PopUpCosmeticUnlock>();
}

}  // namespace QvGameplay
