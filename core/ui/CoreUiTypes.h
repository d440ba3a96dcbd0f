#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvCore::UI {

// Registers the framework's interface components (pop-ups, animator, canvas, core UI settings)
// for content to name.
void RegisterCoreUiTypes(engine::TypeRegistry& registry);

}  // namespace QvCore::UI
