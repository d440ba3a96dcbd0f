#include "game/tutorial/TutorialTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/tutorial/FTUEManager.h"

void RegisterTutorialTypes(engine::TypeRegistry& types) {
    types.Register<FTUEManager>();
}
