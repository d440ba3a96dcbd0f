/*
 * Passes three component classes to the registry it is given and keeps no state; QvLoadManager is
 * absent because it is a plain class, not a component.
 */
#include "core/gamecore/GameCoreTypes.h"

#include "core/gamecore/GameCoreInterface.h"
#include "core/gamecore/QvLoadGameSettings.h"
#include "core/gamecore/QvLoadScreen.h"
#include "engine/reflect/TypeRegistry.h"

namespace QvGameCore {

void RegisterGameCoreTypes(engine::TypeRegistry& registry) {
    registry.Register<GameCoreInterface>();
    registry.Register<LoadGame::QvLoadGameSettings>();
    registry.Register<LoadGame::QvLoadScreen>();
}

}  // namespace QvGameCore
