#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the game flow's components for content.
void RegisterFlowTypes(engine::TypeRegistry& types);
