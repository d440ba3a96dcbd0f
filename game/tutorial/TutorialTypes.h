#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the tutorial's components for content.
void RegisterTutorialTypes(engine::TypeRegistry& types);
