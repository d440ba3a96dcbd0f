#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvGameCore {

// Registers the game core's components (loading screen, settings wait, scene settings) for
// content to name.
void RegisterGameCoreTypes(engine::TypeRegistry& registry);

}  // namespace QvGameCore
