#pragma once

namespace engine {
class TypeRegistry;
}

// Registers every component and data-asset type of the game's folders and of the meta-game's
// bank, so that the main scene, the level and mini-game scenes and the game's templates and data
// assets can be read. Calling it again registers nothing twice.
void RegisterGameTypes(engine::TypeRegistry& types);
