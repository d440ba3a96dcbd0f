/*
 * Adds the text lookup component to the type registry passed in and keeps no state of its own.
 */
#include "services/localisation/LocalisationTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/localisation/UITextLookup.h"

namespace QvLocalisation::Localisation {

void RegisterLocalisationTypes(engine::TypeRegistry& registry) {
    registry.Register<UITextLookup>();
}

}  // namespace QvLocalisation::Localisation
