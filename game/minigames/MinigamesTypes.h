#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the mini-game data asset, the container-selection mini-game and the mini-game
// buttons for content.
void RegisterMinigamesTypes(engine::TypeRegistry& types);
