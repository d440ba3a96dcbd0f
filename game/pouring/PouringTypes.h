#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the pouring mini-game, its box and its page for content.
void RegisterPouringTypes(engine::TypeRegistry& types);
