/*
 * Adds the settings components to the type registry that the caller passes in.
 */
#include "game/popups/PopupsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/popups/PopUpSettings.h"

void RegisterPopupsTypes(engine::TypeRegistry& types) {
    types.Register<QvUserInterface::PopUpSettings>();
    types.Register<QvUserInterface::SettingsButton>();
}
