/*
 * Makes the tutorial manager and its overlay controller known to the type registry it is given.
 */
#include "game/tutorial/TutorialTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/FTUEUIController.h"

void RegisterTutorialTypes(engine::TypeRegistry& types) {
    types.Register<FTUEManager>();
    types.Register<FTUEUIController>();
}
