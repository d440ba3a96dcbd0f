/*
 * Hands the registry the config types it needs to know: two data assets and one component, the
 * palette manager.
 */
#include "game/config/ConfigTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/config/ConfigParams.h"
#include "game/config/SimplePaletteManager.h"
#include "game/config/SimplePaletteScriptable.h"

void RegisterConfigTypes(engine::TypeRegistry& types) {
    types.Register<ConfigParams>();
    types.Register<SimplePaletteScriptable>();
    types.Register<SimplePaletteManager>();
}
