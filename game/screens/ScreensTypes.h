#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the screen stack and the page base, so scenes and templates can name them.
void RegisterScreensTypes(engine::TypeRegistry& types);
