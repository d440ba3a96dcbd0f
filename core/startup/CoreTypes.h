#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvCore {

// Registers every content type of the framework core (interface, connectivity, input, splash,
// game core) for scenes and templates to name. The program calls it before loading its first scene.
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace QvCore
