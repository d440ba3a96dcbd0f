#pragma once

namespace engine {
class TypeRegistry;
}

namespace app {

// Registers every component and data-asset type the game's content names: the engine's, the
// core's, the toolkit's, the game's (RegisterGameTypes) and the meta-game's (the services register
// theirs with their factories, MakeServiceFactories).
void RegisterContentTypes(engine::TypeRegistry& types);

}  // namespace app
