#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the camera manager, the grab-screen feature asset and the frame-rate components.
void RegisterCamerasTypes(engine::TypeRegistry& types);
