#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvCore::UI {

// Registers the framework's interface components (pop-ups, animator, canvas, core UI settings)
// for content to name, and the ".controller.json" state-machine resource kind.
void RegisterCoreUiTypes(engine::TypeRegistry& registry);

}  // namespace QvCore::UI
