#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvGameplay {

// Registers the score, experience and resources kits, the ranking and the replay components
// for content.
void RegisterProgressionTypes(engine::TypeRegistry& types);

}  // namespace QvGameplay
