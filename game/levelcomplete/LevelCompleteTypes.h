#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the level-complete page for content.
void RegisterLevelCompleteTypes(engine::TypeRegistry& types);
