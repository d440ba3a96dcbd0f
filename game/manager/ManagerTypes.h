#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the container manager for content.
void RegisterManagerTypes(engine::TypeRegistry& types);
