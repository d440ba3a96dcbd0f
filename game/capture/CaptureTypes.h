#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the capture scene's components for content.
void RegisterCaptureTypes(engine::TypeRegistry& types);
