#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvLocalisation::Localisation {

// The localisation component content may name: UITextLookup.
void RegisterLocalisationTypes(engine::TypeRegistry& registry);

}  // namespace QvLocalisation::Localisation
