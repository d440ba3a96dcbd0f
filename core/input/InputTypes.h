#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvCore::Input {

// Registers the scene's input settings for content to name.
void RegisterInputTypes(engine::TypeRegistry& registry);

}  // namespace QvCore::Input
