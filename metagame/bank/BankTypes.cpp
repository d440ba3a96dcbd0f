/*
 * Registers both bank components and the coin widget with the given type registry, so one call
 * covers the group.
 */
#include "metagame/bank/BankTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "metagame/bank/CoinWidget.h"
#include "metagame/bank/LocalBank.h"
#include "metagame/bank/PeltaBank.h"

namespace QvGameplay {

void RegisterBankTypes(engine::TypeRegistry& types) {
    types.Register<LocalBank>();
    types.Register<PeltaBank>();
    types.Register<CoinWidget>();
}

}  // namespace QvGameplay
