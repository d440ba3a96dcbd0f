#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the level order, level data and level scene components and data assets.
void RegisterLevelsTypes(engine::TypeRegistry& types);
