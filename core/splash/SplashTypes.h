#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvCore::SplashScreen {

// Registers the splash components for content to name.
void RegisterSplashTypes(engine::TypeRegistry& registry);

}  // namespace QvCore::SplashScreen
