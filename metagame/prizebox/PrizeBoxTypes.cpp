/*
 * Registers the manager, the pop-up and both cell components in one call; a further component for
 * the prize box would need its own line here.
 */
#include "metagame/prizebox/PrizeBoxTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "metagame/prizebox/PopUpPrizeBox.h"
#include "metagame/prizebox/PrizeBoxCell.h"
#include "metagame/prizebox/PrizeBoxKeyCell.h"
#include "metagame/prizebox/PrizeManager.h"

namespace QvGameplay {

void RegisterPrizeBoxTypes(engine::TypeRegistry& types) {
    types.Register<PrizeManager>();
    types.Register<PopUpPrizeBox>();
    types.Register<PrizeBoxCell>();
    types.Register<PrizeBoxKeyCell>();
}

}  // namespace QvGameplay
