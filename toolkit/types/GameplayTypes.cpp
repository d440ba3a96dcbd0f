#include "toolkit/types/GameplayTypes.h"

#include "toolkit/collision/CollisionHelper.h"

namespace QvGameplay {

void RegisterGameplayTypes(engine::TypeRegistry& registry) {
    registry.Register<CalculateSize>();
    registry.Register<MatchBoxCollider>();
}

}  // namespace QvGameplay
