#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvGameplay {

// Registers the customisation shop's model, data assets and in-world objects for content.
void RegisterCustomisationTypes(engine::TypeRegistry& types);

}  // namespace QvGameplay
