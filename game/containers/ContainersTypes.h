#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the container, its fill and item triggers, ContainerData and ItemData for content.
void RegisterContainersTypes(engine::TypeRegistry& types);
