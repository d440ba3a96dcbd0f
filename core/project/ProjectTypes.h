#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvCore {

// Registers the project's configuration and tool components for content.
void RegisterProjectTypes(engine::TypeRegistry& registry);

}  // namespace QvCore
