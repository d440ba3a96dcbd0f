#include "toolkit/types/GameplayTypes.h"

#include "toolkit/collision/CollisionHelper.h"
#include "toolkit/splines/Spline.h"
#include "toolkit/splines/SplineDrawer.h"
#include "toolkit/splines/SplinePlacer.h"

namespace QvGameplay {

void RegisterGameplayTypes(engine::TypeRegistry& registry) {
    registry.Register<CalculateSize>();
    registry.Register<MatchBoxCollider>();
    registry.Register<Spline>();
    registry.Register<SplineDrawer>();
    registry.Register<SplinePlacer>();
}

}  // namespace QvGameplay
